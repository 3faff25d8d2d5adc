# What makes keldra-gymora.exe a Windows program and not a console tool: the GUI subsystem, the
# application manifest, the version information and the icon; then the per-user installer
# (keldra-gymora-setup, built on request by scripts/build-windows). Included from
# cmake/windows_host.cmake once the program's target exists.

# The identity is read from host/identity.hpp, so the version is written in one place only.
set(identity_header ${PROJECT_SOURCE_DIR}/host/identity.hpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${identity_header})
file(READ ${identity_header} identity_text)
foreach(field product_name version package_id)
  if(NOT identity_text MATCHES "\\.${field} = \"([^\"]+)\"")
    message(FATAL_ERROR "${identity_header}: no ${field}")
  endif()
  string(TOUPPER ${field} upper)
  set(KELDRA_${upper} ${CMAKE_MATCH_1})
endforeach()
if(NOT KELDRA_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "${identity_header}: version ${KELDRA_VERSION} is not major.minor.patch")
endif()
set(KELDRA_VERSION_COMMAS "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},0")
set(KELDRA_VERSION_QUAD "${KELDRA_VERSION}.0")
# The brand documents and certificates name as issuer.
set(KELDRA_PUBLISHER "KELDRA")

# The icon, drawn at each size Windows asks for from the interface's own logo; 256 px stays PNG.
find_program(KELDRA_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(KELDRA_ICOTOOL icotool REQUIRED)
set(icon_source ${PROJECT_SOURCE_DIR}/ui/assets/favicon.svg)
set(icon_folder ${CMAKE_CURRENT_BINARY_DIR}/icon)
set(KELDRA_ICON ${icon_folder}/keldra-gymora.ico)
set(icon_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_folder})
set(icon_pictures)
foreach(size 16 20 24 32 40 48 64 256)
  list(APPEND icon_commands COMMAND ${KELDRA_RSVG_CONVERT} -w ${size} -h ${size} -o ${icon_folder}/${size}.png ${icon_source})
  if(size EQUAL 256)
    list(APPEND icon_pictures -r ${icon_folder}/${size}.png)
  else()
    list(APPEND icon_pictures ${icon_folder}/${size}.png)
  endif()
endforeach()
add_custom_command(
  OUTPUT ${KELDRA_ICON}
  ${icon_commands}
  COMMAND ${KELDRA_ICOTOOL} -c -o ${KELDRA_ICON} ${icon_pictures}
  DEPENDS ${icon_source}
  COMMENT "Drawing the program's icon"
  VERBATIM)

set(KELDRA_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/keldra-gymora.manifest)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/platform/windows/keldra-gymora.manifest.in ${KELDRA_MANIFEST} @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/platform/windows/resources.rc.in
  ${CMAKE_CURRENT_BINARY_DIR}/resources.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/resources.rc PROPERTIES
  OBJECT_DEPENDS "${KELDRA_ICON};${KELDRA_MANIFEST}")

enable_language(RC)
target_sources(keldra-gymora PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/resources.rc)
# No console window opens with the program; --bridge-stdio still speaks on the handles it is given.
set_target_properties(keldra-gymora PROPERTIES WIN32_EXECUTABLE ON)

# The per-user installer, not part of the default build: NSIS is needed only to ship.
find_program(KELDRA_MAKENSIS makensis)
if(NOT KELDRA_MAKENSIS)
  add_custom_target(keldra-gymora-setup
    COMMAND ${CMAKE_COMMAND} -E echo "makensis is missing (scripts/setup installs nsis)"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
  return()
endif()
set(installer_script ${PROJECT_SOURCE_DIR}/installer/keldra-gymora.nsi)
set(KELDRA_SETUP ${CMAKE_BINARY_DIR}/keldra-gymora-setup.exe)
add_custom_command(
  OUTPUT ${KELDRA_SETUP}
  COMMAND ${KELDRA_MAKENSIS} -V2 -INPUTCHARSET UTF8
    "-DPRODUCT_NAME=${KELDRA_PRODUCT_NAME}" "-DPRODUCT_VERSION=${KELDRA_VERSION}"
    "-DPRODUCT_VERSION_QUAD=${KELDRA_VERSION_QUAD}" "-DPACKAGE_ID=${KELDRA_PACKAGE_ID}"
    "-DPUBLISHER=${KELDRA_PUBLISHER}" "-DPROGRAM=$<TARGET_FILE:keldra-gymora>" "-DICON=${KELDRA_ICON}"
    "-DOUTFILE=${KELDRA_SETUP}" ${installer_script}
  DEPENDS keldra-gymora ${installer_script} ${KELDRA_ICON}
  COMMENT "Building the installer keldra-gymora-setup.exe"
  VERBATIM)
add_custom_target(keldra-gymora-setup DEPENDS ${KELDRA_SETUP})
