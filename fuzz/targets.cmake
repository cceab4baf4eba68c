# The fuzz targets themselves, built by clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer. SNUGVIEW_ROOT names the source tree.
set(SNUGVIEW_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
set(SNUGVIEW_FUZZ_LINK -fsanitize=fuzzer,address,undefined)

file(GLOB FUZZ_MODULE_SOURCES CONFIGURE_DEPENDS ${SNUGVIEW_ROOT}/host/*.cpp
     ${SNUGVIEW_ROOT}/plugin/*.cpp ${SNUGVIEW_ROOT}/snugview/*.cpp)
file(GLOB FUZZ_SIMHOST_SOURCES CONFIGURE_DEPENDS ${SNUGVIEW_ROOT}/simhost/src/*.cpp)
add_library(fuzz_instrumented STATIC ${FUZZ_MODULE_SOURCES} ${FUZZ_SIMHOST_SOURCES})
target_include_directories(fuzz_instrumented PUBLIC ${SNUGVIEW_ROOT})
target_compile_options(fuzz_instrumented PRIVATE ${SNUGVIEW_FUZZ_FLAGS})

add_executable(message_sequence_fuzzer ${SNUGVIEW_ROOT}/fuzz/message_sequence_fuzzer.cpp)
target_compile_options(message_sequence_fuzzer PRIVATE ${SNUGVIEW_FUZZ_FLAGS} -Wall -Wextra
                       -Werror)
target_link_libraries(message_sequence_fuzzer PRIVATE fuzz_instrumented ${CMAKE_DL_LIBS})
target_link_options(message_sequence_fuzzer PRIVATE ${SNUGVIEW_FUZZ_LINK})

add_executable(scene_reader_fuzzer ${SNUGVIEW_ROOT}/fuzz/scene_reader_fuzz.cpp)
target_compile_options(scene_reader_fuzzer PRIVATE ${SNUGVIEW_FUZZ_FLAGS} -Wall -Wextra -Werror)
target_link_libraries(scene_reader_fuzzer PRIVATE fuzz_instrumented ${CMAKE_DL_LIBS})
target_link_options(scene_reader_fuzzer PRIVATE ${SNUGVIEW_FUZZ_LINK})
