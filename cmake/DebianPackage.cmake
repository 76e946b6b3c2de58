# The Debian package of the installation: `cpack -G DEB` in the build folder writes
# brevik_<version>_<arch>.deb there. Its dependencies come from the programs'
# shared libraries (dpkg-shlibdeps, from dpkg-dev).
include_guard(GLOBAL)

set(BREVIK_PACKAGE_MAINTAINER "Brevik maintainers <maintainers@users.noreply.c-seed-188d9855.example>"
  CACHE STRING "Maintainer field of the Debian package: name <address>")

# A native package's history: Debian keeps it gzipped at its highest level, without
# a time stamp in the gzip header, so the same version gives the same bytes.
execute_process(COMMAND date -u -R -d ${BREVIK_RELEASE_DATE}
  OUTPUT_VARIABLE BREVIK_RELEASE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${BREVIK_LINUX_DIR}/changelog.in ${PROJECT_BINARY_DIR}/linux/changelog @ONLY)
execute_process(COMMAND sh -c "gzip -9nc changelog > changelog.gz" WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/linux
  COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${PROJECT_BINARY_DIR}/linux/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brevik)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brevik)
set(CPACK_PACKAGE_VENDOR quorvin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${BREVIK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ASN.1 BER decoder workbench and command-line tools")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop workbench and command-line tools for ASN.1 data encoded with the
Basic Encoding Rules (X.690): certificates, revocation lists, PKCS#7
signatures, signalling messages and call-detail records.

The workbench tsadec decodes hex text, DER, PEM or base64 input into a tree of
identifier, length and contents, with the input bytes in hex and bit grids,
search, filters and a web page of the result. berdecode writes the same result
document from the command line and berview prints it as a tree.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
