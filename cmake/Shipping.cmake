# The files a program needs at run time beside it in the build tree, and the
# installation layout: programs in bin, shared files in share/brevik, where
# platform::SharedFilesDir() looks for them when a program runs from the installation.
include_guard(GLOBAL)

file(GLOB BREVIK_WEB_ASSET_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/web/*)

# Copies resources/web into a "web" folder beside the program; each file is an
# output of its own, so a deleted or edited copy is made again by the next build.
function(brevik_ship_web_assets target)
  get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT folder)
    get_target_property(folder ${target} BINARY_DIR)
  endif()
  set(copies)
  foreach(source IN LISTS BREVIK_WEB_ASSET_FILES)
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${folder}/web/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/web
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${folder}/web/${name}
      DEPENDS ${source}
      VERBATIM)
    list(APPEND copies ${folder}/web/${name})
  endforeach()
  add_custom_target(${target}_web_assets DEPENDS ${copies})
  add_dependencies(${target} ${target}_web_assets)
endfunction()

set(brevik_page_writers berview)
if(TARGET tsadec)
  list(APPEND brevik_page_writers tsadec)
endif()
foreach(program IN LISTS brevik_page_writers)
  brevik_ship_web_assets(${program})
endforeach()

install(TARGETS ${brevik_page_writers} berdecode RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${BREVIK_WEB_ASSET_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/brevik/web)
install(FILES ${PROJECT_SOURCE_DIR}/resources/brevik.html DESTINATION ${CMAKE_INSTALL_DATADIR}/brevik)
