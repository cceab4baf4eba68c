# The Windows module, Snugview_win_2024.aip: a GUI-subsystem DLL whose one export is PluginMain
# (resources/snugview.def) and which carries the three resources of resources/snugview.rc.
#
# With MinGW-w64 the module imports KERNEL32.dll alone: it links without the MinGW C runtime
# (which would import msvcrt.dll), takes the C++ runtime and libgcc statically, and gets the few
# C functions these need from plugin/windows/. A function missing there fails the link.
#
# With MSVC (not built on this machine) the same .def and .rc apply; the static runtime (/MT)
# takes the place of plugin/windows/, and the linker's own manifest is turned off so that the one
# in the .rc stays the only one.
enable_language(RC)

set(SNUGVIEW_RESOURCE_DIR ${PROJECT_SOURCE_DIR}/resources)
set(SNUGVIEW_MODULE_FILE_NAME Snugview_win_2024.aip)

add_library(snugview_module MODULE ${SNUGVIEW_MODULE_OBJECTS}
            ${SNUGVIEW_RESOURCE_DIR}/snugview.rc ${SNUGVIEW_RESOURCE_DIR}/snugview.def)
set_target_properties(snugview_module PROPERTIES
                      OUTPUT_NAME Snugview_win_2024 PREFIX "" SUFFIX ".aip"
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The resource compiler finds the included scripts and the manifest here; it reports no
# dependencies of its own, so they are listed.
target_include_directories(snugview_module PRIVATE ${SNUGVIEW_RESOURCE_DIR})
set_property(SOURCE ${SNUGVIEW_RESOURCE_DIR}/snugview.rc APPEND PROPERTY OBJECT_DEPENDS
             ${SNUGVIEW_RESOURCE_DIR}/plugin_property_list.rc
             ${SNUGVIEW_RESOURCE_DIR}/version_block.rc
             ${SNUGVIEW_RESOURCE_DIR}/snugview.manifest)

# How a Windows program names a file of this build. Under Wine the Unix root is drive Z:.
function(snugview_windows_path out path)
  if(CMAKE_HOST_WIN32)
    file(TO_NATIVE_PATH "${path}" native)
  else()
    string(REPLACE "/" "\\" native "Z:${path}")
  endif()
  set(${out} "${native}" PARENT_SCOPE)
endfunction()
snugview_windows_path(SNUGVIEW_MODULE_WINDOWS_PATH
                      "${CMAKE_BINARY_DIR}/${SNUGVIEW_MODULE_FILE_NAME}")

# The release package, dist/Snugview-<version>-win64.zip in the build folder: the module, the
# read-me for the person installing it and SHA256SUMS (scripts/release.sh makes it from a clean
# build of a commit).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(SNUGVIEW_RELEASE_ZIP ${CMAKE_BINARY_DIR}/dist/Snugview-${PROJECT_VERSION}-win64.zip)
set(SNUGVIEW_RELEASE_PACKER ${PROJECT_SOURCE_DIR}/scripts/release_zip.py)
set(SNUGVIEW_RELEASE_README ${SNUGVIEW_RESOURCE_DIR}/ReadMe.txt)
add_custom_command(OUTPUT ${SNUGVIEW_RELEASE_ZIP}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
                   COMMAND Python3::Interpreter ${SNUGVIEW_RELEASE_PACKER}
                           $<TARGET_FILE:snugview_module> ${SNUGVIEW_RELEASE_README}
                           ${PROJECT_VERSION} ${SNUGVIEW_RELEASE_ZIP}
                   DEPENDS snugview_module ${SNUGVIEW_RELEASE_PACKER} ${SNUGVIEW_RELEASE_README}
                   COMMENT "Packing ${SNUGVIEW_RELEASE_ZIP}" VERBATIM)
add_custom_target(release_zip ALL DEPENDS ${SNUGVIEW_RELEASE_ZIP})

if(MSVC)
  set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  set_property(TARGET module_host module_plugin module_snugview snugview_core snugview_module
               PROPERTY MSVC_RUNTIME_LIBRARY ${CMAKE_MSVC_RUNTIME_LIBRARY})
  target_link_options(snugview_module PRIVATE /SUBSYSTEM:WINDOWS /MANIFEST:NO)
  return()
endif()

# CMake would add the usual Windows import libraries to every link; the module must not find a
# missing runtime function in one of them, and programs get them from the compiler driver.
set(CMAKE_C_STANDARD_LIBRARIES "")
set(CMAKE_CXX_STANDARD_LIBRARIES "")

add_subdirectory(${PROJECT_SOURCE_DIR}/plugin/windows)

# Links a DLL against plugin/windows/ and the static C++ runtime, with KERNEL32.dll its only
# import. Used for the module and for the runtime's own test DLL. No time stamp goes into the
# file (the linker would write the link time into the file header and the export directory), so
# the same sources make the same bytes; the header's checksum is then computed from those bytes.
function(snugview_link_kernel32_only target)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:snugview_windows_runtime>)
  target_link_options(${target} PRIVATE -nostdlib -static -Wl,--subsystem,windows
                      -Wl,--entry,DllMainCRTStartup -Wl,--no-undefined -Wl,--no-insert-timestamp
                      $<$<CONFIG:Release,MinSizeRel>:-s>)
  target_link_libraries(${target} PRIVATE -Wl,--start-group stdc++ gcc gcc_eh kernel32
                        -Wl,--end-group)
endfunction()

snugview_link_kernel32_only(snugview_module)
