// The module's suite tables and the module-wide pointer of every suite in them.
//
// Suites the module never calls are still acquired, so that start-up fails the same way as with
// the full set when the host lacks one; their pointers live here alone.
#include "host/suite_table.h"

#include "host/suite_pointers.h"

namespace host {

const BasicSuite* gBasicSuite = nullptr;

const void* gAccessSuite = nullptr;
const void* gPluginsSuite = nullptr;
const void* gNotifierSuite = nullptr;
const void* gContextSuite = nullptr;
const void* gUserSuite = nullptr;
const void* gMenuSuite = nullptr;
const void* gUnicodeStringSuite = nullptr;
const void* gArtSuite = nullptr;
const void* gDocumentViewSuite = nullptr;
const void* gGroupSuite = nullptr;
const void* gMatchingArtSuite = nullptr;
const void* gMdMemorySuite = nullptr;
const void* gRealMathSuite = nullptr;
const void* gUrlSuite = nullptr;

namespace {

// Acquired but never called.
const void* sAIFilePathSuite = nullptr;
const void* sAIFoldersSuite = nullptr;
const void* sAIActionManagerSuite = nullptr;
const void* sAIAnnotatorSuite = nullptr;
const void* sAIAnnotatorDrawerSuite = nullptr;
const void* sAIArtboardSuite = nullptr;
const void* sAIAssertionSuite = nullptr;
const void* sAIControlBarSuite = nullptr;
const void* sAIFileFormatSuite = nullptr;
const void* sAIFilterSuite = nullptr;
const void* sAIFontSuite = nullptr;
const void* sAILiveEditSuite = nullptr;
const void* sAILiveEffectSuite = nullptr;
const void* sAIPanelSuite = nullptr;
const void* sAIPanelFlyoutMenuSuite = nullptr;
const void* sAIPluginGroupSuite = nullptr;
const void* sAIPreferenceSuite = nullptr;
const void* sAIRuntimeSuite = nullptr;
const void* sAIStringFormatUtilsSuite = nullptr;
const void* sAITimerSuite = nullptr;
const void* sAIToolSuite = nullptr;
const void* sAIUserInterfaceThemeSuite = nullptr;
const void* sSPBlocksSuite = nullptr;
const void* sAIArraySuite = nullptr;
const void* sAIArtSetSuite = nullptr;
const void* sAIArtStyleSuite = nullptr;
const void* sAIArtStyleParserSuite = nullptr;
const void* sAIArtboardRangeSuite = nullptr;
const void* sAIATECurrentTextFeaturesSuite = nullptr;
const void* sAIATEPaintSuite = nullptr;
const void* sAIATETextUtilSuite = nullptr;
const void* sAIBeautifulStrokesSuite = nullptr;
const void* sAIBlendStyleSuite = nullptr;
const void* sAIColorConversionSuite = nullptr;
const void* sAICommandManagerSuite = nullptr;
const void* sAICSXSExtensionSuite = nullptr;
const void* sAICursorSnapSuite = nullptr;
const void* sAICurveFittingSuite = nullptr;
const void* sAICustomColorSuite = nullptr;
const void* sAIDeviceInfoSuite = nullptr;
const void* sAIDocumentSuite = nullptr;
const void* sAIDocumentListSuite = nullptr;
const void* sAIDictionarySuite = nullptr;
const void* sAIDictionaryIteratorSuite = nullptr;
const void* sAIEntrySuite = nullptr;
const void* sAIEnvelopeSuite = nullptr;
const void* sAIExpandSuite = nullptr;
const void* sAIGradientSuite = nullptr;
const void* sAIHitTestSuite = nullptr;
const void* sAIIntertwineSuite = nullptr;
const void* sAIIsolationMode = nullptr;
const void* sAILayerSuite = nullptr;
const void* sAILayerList = nullptr;
const void* sAIMaskSuite = nullptr;
const void* sAIMeshSuite = nullptr;
const void* sAIMeshHitSuite = nullptr;
const void* sAIMeshSelectionSuite = nullptr;
const void* sAIMeshPatchSuite = nullptr;
const void* sAIMeshSegmentSuite = nullptr;
const void* sAIMeshVertexSuite = nullptr;
const void* sAIPaintStyleSuite = nullptr;
const void* sAIPathSuite = nullptr;
const void* sAIPathConstructionSuite = nullptr;
const void* sAIPathStyleSuite = nullptr;
const void* sAIPatternSuite = nullptr;
const void* sAIPerspectiveGridSuite = nullptr;
const void* sAIPlacedSuite = nullptr;
const void* sAIRandomSuite = nullptr;
const void* sAIRasterSuite = nullptr;
const void* sAIRasterizeSuite = nullptr;
const void* sAIRealBezierSuite = nullptr;
const void* sAIShapeConstructionSuite = nullptr;
const void* sAISlicingSuite = nullptr;
const void* sAISymbolSuite = nullptr;
const void* sAITabletDataSuite = nullptr;
const void* sAITextFrameSuite = nullptr;
const void* sAITransformAgainSuite = nullptr;
const void* sAITransformArtSuite = nullptr;
const void* sAIUndoSuite = nullptr;

uint16_t sUseCount = 0;

const SuiteEntry kBasicTable[kBasicSuiteCount] = {
    {kAccessSuite.name, kAccessSuite.version, &gAccessSuite},
    {kPluginsSuite.name, kPluginsSuite.version, &gPluginsSuite},
    {kNotifierSuite.name, kNotifierSuite.version, &gNotifierSuite},
    {kContextSuite.name, kContextSuite.version, &gContextSuite},
    {kUserSuite.name, kUserSuite.version, &gUserSuite},
    {"AI File Path Suite", 8, &sAIFilePathSuite},
    {"AI Folders Suite", 5, &sAIFoldersSuite},
};

const SuiteEntry kMainTable[kMainSuiteCount + 1] = {
    {"AI Action Manager Suite", 5, &sAIActionManagerSuite},
    {"AI Annotator Suite", 6, &sAIAnnotatorSuite},
    {"AI Annotator Drawer Suite", 9, &sAIAnnotatorDrawerSuite},
    {"AI Artboard Suite", 6, &sAIArtboardSuite},
    {"AI Assertion Suite", 1, &sAIAssertionSuite},
    {"AI Control Bar Suite", 2, &sAIControlBarSuite},
    {"AI File Format Suite", 16, &sAIFileFormatSuite},
    {"AI Filter Suite", 4, &sAIFilterSuite},
    {"AI Font Suite", 6, &sAIFontSuite},
    {"AI Live Edit Suite", 2, &sAILiveEditSuite},
    {"AI Live Effect Suite", 7, &sAILiveEffectSuite},
    {kMenuSuite.name, kMenuSuite.version, &gMenuSuite},
    {"AI Panel Suite", 4, &sAIPanelSuite},
    {"AI Panel Flyout Menu Suite", 2, &sAIPanelFlyoutMenuSuite},
    {"AI Plugin Group Suite", 6, &sAIPluginGroupSuite},
    {"AI Preference Suite", 7, &sAIPreferenceSuite},
    {"AI Runtime Suite", 14, &sAIRuntimeSuite},
    {"AI String Format Utils Suite", 3, &sAIStringFormatUtilsSuite},
    {"AI Timer Suite", 5, &sAITimerSuite},
    {"AI Tool Suite", 19, &sAIToolSuite},
    {"AI User Interface Theme Suite", 2, &sAIUserInterfaceThemeSuite},
    {kUnicodeStringSuite.name, kUnicodeStringSuite.version, &gUnicodeStringSuite},
    {"SP Blocks Suite", 2, &sSPBlocksSuite},
    {"AI Array Suite", 6, &sAIArraySuite},
    {kArtSuite.name, kArtSuite.version, &gArtSuite},
    {"AI Art Set Suite", 9, &sAIArtSetSuite},
    {"AI Art Style Suite", 8, &sAIArtStyleSuite},
    {"AI Art Style Parser Suite", 9, &sAIArtStyleParserSuite},
    {"AI Artboard Range Suite", 4, &sAIArtboardRangeSuite},
    {"AI ATE Current Text Features Suite", 4, &sAIATECurrentTextFeaturesSuite},
    {"AIATE Paint Suite", 3, &sAIATEPaintSuite},
    {"AI ATE Text Util Suite", 4, &sAIATETextUtilSuite},
    {"AI Beautiful Strokes Suite", 3, &sAIBeautifulStrokesSuite},
    {"AI Blend Style Suite", 5, &sAIBlendStyleSuite},
    {"AI Color Conversion Suite", 10, &sAIColorConversionSuite},
    {"AI Command Manager Suite", 5, &sAICommandManagerSuite},
    {"AI CSXS Extension Suite", 4, &sAICSXSExtensionSuite},
    {"AI Cursor Snap Suite", 16, &sAICursorSnapSuite},
    {"AI Curve Fitting Suite", 11, &sAICurveFittingSuite},
    {"AI Custom Color Suite", 8, &sAICustomColorSuite},
    {"AI DeviceInfo Suite", 1, &sAIDeviceInfoSuite},
    {"AI Document Suite", 21, &sAIDocumentSuite},
    {"AI Document List Suite", 11, &sAIDocumentListSuite},
    {kDocumentViewSuite.name, kDocumentViewSuite.version, &gDocumentViewSuite},
    {"AI Dictionary Suite", 10, &sAIDictionarySuite},
    {"AI Dictionary Iterator Suite", 5, &sAIDictionaryIteratorSuite},
    {"AI Entry Suite", 7, &sAIEntrySuite},
    {"AI Envelope Suite", 4, &sAIEnvelopeSuite},
    {"AI Expand Suite", 4, &sAIExpandSuite},
    {"AI Gradient Suite", 9, &sAIGradientSuite},
    {kGroupSuite.name, kGroupSuite.version, &gGroupSuite},
    {"AI Hit Test Suite", 7, &sAIHitTestSuite},
    {"AI Intertwine Suite", 1, &sAIIntertwineSuite},
    {"AI Isolation Mode", 6, &sAIIsolationMode},
    {"AI Layer Suite", 13, &sAILayerSuite},
    {"AI Layer List", 4, &sAILayerList},
    {"AI Mask Suite", 5, &sAIMaskSuite},
    {kMatchingArtSuite.name, kMatchingArtSuite.version, &gMatchingArtSuite},
    {kMdMemorySuite.name, kMdMemorySuite.version, &gMdMemorySuite},
    {"AI Mesh Suite", 6, &sAIMeshSuite},
    {"AI Mesh Hit Suite", 3, &sAIMeshHitSuite},
    {"AI Mesh Selection Suite", 3, &sAIMeshSelectionSuite},
    {"AI Mesh Patch Suite", 3, &sAIMeshPatchSuite},
    {"AI Mesh Segment Suite", 3, &sAIMeshSegmentSuite},
    {"AI Mesh Vertex Suite", 4, &sAIMeshVertexSuite},
    {"AI Paint Style Suite", 10, &sAIPaintStyleSuite},
    {"AI Path Suite", 13, &sAIPathSuite},
    {"AI PathConstruction Suite", 5, &sAIPathConstructionSuite},
    {"AI Path Style Suite", 14, &sAIPathStyleSuite},
    {"AI Pattern Suite", 10, &sAIPatternSuite},
    {"AI Perspective Grid Suite", 3, &sAIPerspectiveGridSuite},
    {"AI Placed Suite", 11, &sAIPlacedSuite},
    {"AI Random Suite", 5, &sAIRandomSuite},
    {"AI Raster Suite", 10, &sAIRasterSuite},
    {"AI Rasterize Suite", 12, &sAIRasterizeSuite},
    {"AI Real Bezier Suite", 4, &sAIRealBezierSuite},
    {kRealMathSuite.name, kRealMathSuite.version, &gRealMathSuite},
    {"AI Shape Construction Suite", 8, &sAIShapeConstructionSuite},
    {"AI Slicing Suite", 4, &sAISlicingSuite},
    {"AI Symbol Suite", 8, &sAISymbolSuite},
    {"AI TabletData Suite", 3, &sAITabletDataSuite},
    {"AI Text Frame Suite", 4, &sAITextFrameSuite},
    {"AI Transform Again Suite", 4, &sAITransformAgainSuite},
    {"AI Transform Art Suite", 3, &sAITransformArtSuite},
    {"AI Undo Suite", 12, &sAIUndoSuite},
    {kUrlSuite.name, kUrlSuite.version, &gUrlSuite},
    {nullptr, 0, nullptr},
};

const SuiteTables kModuleTables{kBasicTable, kBasicSuiteCount, kMainTable, &sUseCount};

} // namespace

const SuiteTables& ModuleSuiteTables() {
    return kModuleTables;
}

} // namespace host
