# The form description compiler and the form description file c1040dat it builds
# from data/forms/*.form.
# It checks the sources against the program's own form-extent and schedule tables.
add_executable(formc ${CMAKE_SOURCE_DIR}/tools/formc.cpp ${CMAKE_SOURCE_DIR}/src/model/formtypes.cpp
  ${CMAKE_SOURCE_DIR}/src/entry/detailtable.cpp)
target_include_directories(formc PRIVATE ${CMAKE_SOURCE_DIR}/src)
set_target_properties(formc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

file(GLOB PARVEL_FORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/forms/*.form)
list(SORT PARVEL_FORM_SOURCES)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/c1040dat
  COMMAND formc -o ${CMAKE_BINARY_DIR}/c1040dat ${PARVEL_FORM_SOURCES}
  DEPENDS formc ${PARVEL_FORM_SOURCES}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Compiling the form descriptions into c1040dat"
  VERBATIM)
add_custom_target(parvel_data ALL DEPENDS ${CMAKE_BINARY_DIR}/c1040dat)
