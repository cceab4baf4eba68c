# A page's markup and script (plain files beside the code) carried in the program, so that a page
# written anywhere needs nothing beside it:
#   simhost_embed_page(TARGET NAMESPACE PAGE MARKUP SCRIPT WHAT)
# adds to TARGET a generated source (cmake/EmbedText.cmake) defining NAMESPACE::k<PAGE>Markup
# and NAMESPACE::k<PAGE>Script, made again whenever either file changes.
function(simhost_embed_page target namespace page markup script what)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_page_text.cpp)
  set(embed_text ${SNUGVIEW_ROOT}/cmake/EmbedText.cmake)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DNAMESPACE=${namespace} "-DNAMES=k${page}Markup\\;k${page}Script"
            "-DFILES=${CMAKE_CURRENT_SOURCE_DIR}/${markup}\\;${CMAKE_CURRENT_SOURCE_DIR}/${script}"
            -P ${embed_text}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${markup} ${CMAKE_CURRENT_SOURCE_DIR}/${script}
            ${embed_text}
    COMMENT "Embedding ${what}")
  target_sources(${target} PRIVATE ${output})
endfunction()
