# The form description compiler and the form description file c1040dat it builds
# from data/forms/*.form.
# It checks the sources against the program's own form-extent and schedule tables.
add_executable(formc ${CMAKE_SOURCE_DIR}/tools/formc.cpp ${CMAKE_SOURCE_DIR}/src/model/formtypes.cpp
  ${CMAKE_SOURCE_DIR}/src/model/detailtable.cpp)
target_include_directories(formc PRIVATE ${CMAKE_SOURCE_DIR}/src)
set_target_properties(formc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

file(GLOB PARVEL_FORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/forms/*.form)
list(SORT PARVEL_FORM_SOURCES)
# One header of named items per form: generated/form_items/NAME.h for NN-NAME.form.
set(PARVEL_ITEMS_DIR ${CMAKE_BINARY_DIR}/generated/form_items)
set(PARVEL_ITEM_HEADERS)
foreach(form_source ${PARVEL_FORM_SOURCES})
  get_filename_component(form_stem ${form_source} NAME_WE)
  string(REGEX REPLACE "^[0-9]+-" "" form_stem ${form_stem})
  list(APPEND PARVEL_ITEM_HEADERS ${PARVEL_ITEMS_DIR}/${form_stem}.h)
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/c1040dat ${PARVEL_ITEM_HEADERS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PARVEL_ITEMS_DIR}
  COMMAND formc -o ${CMAKE_BINARY_DIR}/c1040dat --items ${PARVEL_ITEMS_DIR} ${PARVEL_FORM_SOURCES}
  DEPENDS formc ${PARVEL_FORM_SOURCES}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Compiling the form descriptions into c1040dat and the item headers"
  VERBATIM)
add_custom_target(parvel_data ALL DEPENDS ${CMAKE_BINARY_DIR}/c1040dat ${PARVEL_ITEM_HEADERS})
target_sources(parvel_model PRIVATE ${PARVEL_ITEM_HEADERS})
add_dependencies(parvel_model parvel_data)
