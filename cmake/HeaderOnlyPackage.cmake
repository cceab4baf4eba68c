# A header-only Debian package as an interface target of the given name. A cross build must not
# search the build machine's /usr/include (its C library headers would shadow the target's), so
# for it the package's folder is mirrored into the build tree and used from there; otherwise the
# package's own CMake configuration is found, visible to the whole build. A configuration that
# defines no target (RapidJSON's sets only the folder of its headers) is given the name of that
# variable in place of the target.
function(snugview_header_only_package target package_dir config_name imported_target)
  if(TARGET ${target})
    return()
  endif()
  add_library(${target} INTERFACE)
  if(CMAKE_CROSSCOMPILING)
    if(NOT EXISTS /usr/include/${package_dir})
      message(FATAL_ERROR "/usr/include/${package_dir} is missing: run scripts/setup.sh")
    endif()
    set(mirror ${CMAKE_BINARY_DIR}/header-only-packages)
    file(COPY /usr/include/${package_dir} DESTINATION ${mirror})
    target_include_directories(${target} SYSTEM INTERFACE ${mirror})
  else()
    find_package(${config_name} ${ARGN} REQUIRED GLOBAL)
    if(TARGET ${imported_target})
      target_link_libraries(${target} INTERFACE ${imported_target})
    else()
      target_include_directories(${target} SYSTEM INTERFACE ${${imported_target}})
    endif()
  endif()
endfunction()
