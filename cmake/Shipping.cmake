# The files a program needs at run time beside it in the build tree, and the
# installation layout: programs in bin, shared files in share/brevik, where
# platform::SharedFilesDir() looks for them when a program runs from the installation.
include_guard(GLOBAL)

# Folders made by the installation are 0755 whatever the umask, as a package wants.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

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

# The IETF ASN.1 modules berview reads without --modules, with their licence note.
file(GLOB_RECURSE BREVIK_ASN1_MODULE_FILES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/resources/asn1
  ${PROJECT_SOURCE_DIR}/resources/asn1/*)

# Copies resources/asn1 into an "asn1" folder beside the program, where a program run
# from the build tree finds it as an installed one finds share/brevik/asn1.
function(brevik_ship_asn1_modules target)
  get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT folder)
    get_target_property(folder ${target} BINARY_DIR)
  endif()
  set(copies)
  foreach(name IN LISTS BREVIK_ASN1_MODULE_FILES)
    get_filename_component(subfolder ${folder}/asn1/${name} DIRECTORY)
    add_custom_command(OUTPUT ${folder}/asn1/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${subfolder}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/resources/asn1/${name} ${folder}/asn1/${name}
      DEPENDS ${PROJECT_SOURCE_DIR}/resources/asn1/${name}
      VERBATIM)
    list(APPEND copies ${folder}/asn1/${name})
  endforeach()
  add_custom_target(${target}_asn1_modules DEPENDS ${copies})
  add_dependencies(${target} ${target}_asn1_modules)
endfunction()
brevik_ship_asn1_modules(berview)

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
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/asn1/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brevik/asn1)

# Desktop integration, manual pages and shell completion: resources/linux.
set(BREVIK_LINUX_DIR ${PROJECT_SOURCE_DIR}/resources/linux)
set(BREVIK_APP_ID org.quorvin.brevik)
# The date of the release named by the project version; it dates the metainfo's
# release and the manual pages, so that builds of one version give the same files.
# A build that sets SOURCE_DATE_EPOCH (a Debian package build: its changelog's date)
# dates the manual pages with that instead.
set(BREVIK_RELEASE_DATE 2026-12-13)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(BREVIK_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND date -u -d ${BREVIK_RELEASE_DATE} +%s
    OUTPUT_VARIABLE BREVIK_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

if(TARGET tsadec)
  install(FILES ${BREVIK_LINUX_DIR}/${BREVIK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${BREVIK_LINUX_DIR}/${BREVIK_APP_ID}.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/linux/${BREVIK_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/linux/${BREVIK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${BREVIK_LINUX_DIR}/icons/${BREVIK_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${BREVIK_LINUX_DIR}/icons/${BREVIK_APP_ID}-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${BREVIK_APP_ID}.png)
  endforeach()
  # The file types of our own (application/x-ber), so that a double click on a .ber or
  # .cdr file opens the workbench; shared-mime-info's trigger adds them to its database.
  install(FILES ${BREVIK_LINUX_DIR}/mime/${BREVIK_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  install(FILES ${BREVIK_LINUX_DIR}/icons/application-x-ber.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
  foreach(size 16 48)
    install(FILES ${BREVIK_LINUX_DIR}/icons/application-x-ber-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes RENAME application-x-ber.png)
  endforeach()
endif()

# Manual pages: scdoc turns resources/linux/man/*.scd into roff, gzip packs them as
# Debian wants them. Without scdoc the pages are left out (the install check fails).
find_program(BREVIK_SCDOC scdoc)
find_program(BREVIK_GZIP gzip)
set(brevik_man_programs berdecode berview)
if(TARGET tsadec)
  list(APPEND brevik_man_programs tsadec)
endif()
if(BREVIK_SCDOC AND BREVIK_GZIP)
  set(brevik_man_pages)
  foreach(program IN LISTS brevik_man_programs)
    set(source ${BREVIK_LINUX_DIR}/man/${program}.1.scd)
    set(roff ${PROJECT_BINARY_DIR}/man/${program}.1)
    set(page ${roff}.gz)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${BREVIK_DATE_EPOCH}
              sh -c "\"$0\" < \"$1\" > \"$2\"" ${BREVIK_SCDOC} ${source} ${roff}
      COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" ${BREVIK_GZIP} ${roff} ${page}
      DEPENDS ${source}
      COMMENT "Manual page ${program}(1)"
      VERBATIM)
    list(APPEND brevik_man_pages ${page})
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${brevik_man_pages})
  install(FILES ${brevik_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "scdoc or gzip not found: the manual pages are not built (apt install scdoc)")
endif()

# bash-completion loads a command's completion from its completions folder on first
# use; the folder is taken relative to bash-completion's own prefix, so that it
# lands below the installation prefix.
set(BREVIK_BASH_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_get_variable(brevik_completions_dir bash-completion completionsdir)
  pkg_get_variable(brevik_completion_prefix bash-completion prefix)
  if(brevik_completions_dir AND brevik_completion_prefix)
    cmake_path(IS_PREFIX brevik_completion_prefix "${brevik_completions_dir}" NORMALIZE brevik_completion_below)
    if(brevik_completion_below)
      cmake_path(RELATIVE_PATH brevik_completions_dir BASE_DIRECTORY "${brevik_completion_prefix}")
    endif()
    set(BREVIK_BASH_COMPLETION_DIR ${brevik_completions_dir})
  endif()
endif()
install(FILES ${BREVIK_LINUX_DIR}/completions/berdecode ${BREVIK_LINUX_DIR}/completions/berview
  DESTINATION ${BREVIK_BASH_COMPLETION_DIR})
if(TARGET tsadec)
  install(FILES ${BREVIK_LINUX_DIR}/completions/tsadec DESTINATION ${BREVIK_BASH_COMPLETION_DIR})
endif()

# The Debian packages take debian/copyright instead (debian/not-installed).
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brevik)

# The installation as a user gets it: a DESTDIR install of this build checked file by
# file, then the installed programs run.
if(BREVIK_BUILD_TESTS)
  add_test(NAME install_check
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check_install.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(install_check PROPERTIES LABELS install TIMEOUT 120)
endif()
