# The fuzz targets themselves, built by clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer: the module's layers and the simulated host's libraries are built
# here again from their own folders, every file instrumented. SNUGVIEW_ROOT names the source tree.
set(SNUGVIEW_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
set(SNUGVIEW_FUZZ_LINK -fsanitize=fuzzer,address,undefined)
add_compile_options(${SNUGVIEW_FUZZ_FLAGS})

list(APPEND CMAKE_MODULE_PATH ${SNUGVIEW_ROOT}/cmake)
include(ModuleLayer)
include(HeaderOnlyPackage)
foreach(layer host plugin snugview)
  add_subdirectory(${SNUGVIEW_ROOT}/${layer} module/${layer})
endforeach()
add_library(fuzz_module STATIC ${SNUGVIEW_MODULE_OBJECTS})
target_include_directories(fuzz_module PUBLIC ${SNUGVIEW_ROOT})
# The simulated host's folders these targets use (simhost/layers.json says what each is built on).
set(SIMHOST_FOLDERS text state engine scene report)
add_subdirectory(${SNUGVIEW_ROOT}/simhost simhost)

add_executable(message_sequence_fuzzer ${SNUGVIEW_ROOT}/fuzz/message_sequence_fuzzer.cpp)
target_compile_options(message_sequence_fuzzer PRIVATE -Wall -Wextra -Werror)
target_link_libraries(message_sequence_fuzzer PRIVATE fuzz_module simhost_engine)
target_link_options(message_sequence_fuzzer PRIVATE ${SNUGVIEW_FUZZ_LINK})

add_executable(scene_reader_fuzzer ${SNUGVIEW_ROOT}/fuzz/scene_reader_fuzz.cpp)
target_compile_options(scene_reader_fuzzer PRIVATE -Wall -Wextra -Werror)
target_link_libraries(scene_reader_fuzzer PRIVATE simhost_scene simhost_report)
target_link_options(scene_reader_fuzzer PRIVATE ${SNUGVIEW_FUZZ_LINK})
