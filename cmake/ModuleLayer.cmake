# The module's values cross to the host as fixed-width types: every narrowing, sign change and
# C-style cast in its code is written out, and no name hides another.
function(snugview_module_warnings target)
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE -Wpedantic -Wshadow -Wconversion -Wsign-conversion
                                             -Wold-style-cast)
  endif()
endfunction()

# A layer of the module (host/, plugin/, snugview/): an object library of the layer's sources,
# compiled once for both the loadable module and the in-process library snugview_core. A layer
# links only the layer below it, which gives it that layer's include path and settings.
function(snugview_module_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "BELOW" "SOURCES")
  add_library(${name} OBJECT ${layer_SOURCES})
  target_include_directories(${name} PUBLIC ${SNUGVIEW_ROOT})
  target_compile_features(${name} PUBLIC cxx_std_20)
  # The module exports PluginMain alone, and the same objects go into a shared object.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  snugview_module_warnings(${name})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT WIN32)
    # Unique symbols would pin the module in memory; the host must be able to unload its code.
    target_compile_options(${name} PRIVATE -fno-gnu-unique)
  endif()
  if(layer_BELOW)
    target_link_libraries(${name} PUBLIC ${layer_BELOW})
  endif()
endfunction()

# The objects of every layer, for the targets built from all of them.
set(SNUGVIEW_MODULE_OBJECTS $<TARGET_OBJECTS:module_host> $<TARGET_OBJECTS:module_plugin>
    $<TARGET_OBJECTS:module_snugview>)
