# Install rules: the three libraries, their public headers and a package config,
# so that a consumer writes find_package(VELTBase CONFIG REQUIRED) and links VELTBase::VELTBase.
include(CMakePackageConfigHelpers)

# The installed libraries find each other in their own directory (libVELTBase needs
# libveltnevo, which a consumer does not link directly).
if(UNIX AND NOT APPLE)
  set_target_properties(VELTBase veltcommon veltnevo PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()

install(TARGETS VELTBase veltcommon veltnevo
  EXPORT VELTBaseTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/VELTBase
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h" PATTERN "*.def")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/common/include/VELC
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/kernel/include/nevo
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")
install(FILES
  ${PROJECT_BINARY_DIR}/generated/VELTBase/VELTBaseExport.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/VELTBase)
install(FILES
  ${PROJECT_BINARY_DIR}/generated/VELC/VELCExport.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/VELC)
install(FILES
  ${PROJECT_BINARY_DIR}/generated/nevo/nevo_export.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/nevo)

set(VELT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VELTBase)
install(EXPORT VELTBaseTargets
  NAMESPACE VELTBase::
  DESTINATION ${VELT_CMAKE_DIR})

configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/VELTBaseConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VELTBaseConfig.cmake
  INSTALL_DESTINATION ${VELT_CMAKE_DIR})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/VELTBaseConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/VELTBaseConfig.cmake
  ${PROJECT_BINARY_DIR}/VELTBaseConfigVersion.cmake
  DESTINATION ${VELT_CMAKE_DIR})

# pkg-config file in <libdir>/pkgconfig, its prefix relative to itself.
set(_velt_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
string(REGEX REPLACE "[^/]+" ".." VELT_PC_PREFIX_FROM_PCDIR "${_velt_pc_dir}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/veltbase.pc.in ${PROJECT_BINARY_DIR}/veltbase.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/veltbase.pc DESTINATION ${_velt_pc_dir})
