# The help compiler and the help file PARVEL.HLP with the program's topic index.
add_executable(helpc ${CMAKE_SOURCE_DIR}/tools/helpc.cpp)
target_include_directories(helpc PRIVATE ${CMAKE_SOURCE_DIR}/src)

file(GLOB HELP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/help/*.txt)
set(HELP_FILE ${CMAKE_BINARY_DIR}/PARVEL.HLP)
set(HELP_INDEX_HEADER ${CMAKE_BINARY_DIR}/generated/help_index.h)
set(HELP_INDEX_SOURCE ${CMAKE_BINARY_DIR}/generated/help_index.cpp)

add_custom_command(
  OUTPUT ${HELP_FILE} ${HELP_INDEX_HEADER} ${HELP_INDEX_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND helpc ${CMAKE_SOURCE_DIR}/data/help ${HELP_FILE} ${HELP_INDEX_HEADER} ${HELP_INDEX_SOURCE}
  DEPENDS helpc ${HELP_SOURCES}
  COMMENT "Compiling the help file PARVEL.HLP"
  VERBATIM)

add_custom_target(parvel_help ALL DEPENDS ${HELP_FILE} ${HELP_INDEX_HEADER} ${HELP_INDEX_SOURCE})
target_sources(parvel_ui PRIVATE ${HELP_INDEX_HEADER} ${HELP_INDEX_SOURCE})
add_dependencies(parvel_ui parvel_help)
if(TARGET parvel_data)
  add_dependencies(parvel_data parvel_help)
endif()
