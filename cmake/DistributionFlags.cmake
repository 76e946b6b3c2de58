# The compiler and linker flags a distribution builds with, for builds that do not get
# them from dpkg-buildflags as the Debian package does. Off by default: they change
# every compile command, and a developer's build wants the source paths in its
# debugging information.
include_guard(GLOBAL)

# The programs parse untrusted data: a stack protector, glibc's checked string and
# memory functions, a read-only relocation table bound at start-up, position-independent
# programs.
option(BREVIK_HARDENING "Build with stack protector, _FORTIFY_SOURCE=2, PIE, RELRO and bind-now" OFF)
if(BREVIK_HARDENING)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # _FORTIFY_SOURCE needs optimisation (glibc warns without it); a compiler that sets it
  # itself would otherwise see it defined twice.
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

# No path of the build machine in the programs: the source folder becomes "." in file
# names the compiler writes (__FILE__ in library macros, debugging information).
option(BREVIK_REPRODUCIBLE "Map the source and build folders out of the programs (-ffile-prefix-map)" OFF)
if(BREVIK_REPRODUCIBLE)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
  cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE brevik_build_below_source)
  if(NOT brevik_build_below_source)
    # The later map is tried first, so the build folder's wins where both match.
    add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=./build)
  endif()
endif()
