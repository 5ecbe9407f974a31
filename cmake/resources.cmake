# Icons are drawn as SVG sources in Resource/icon and rendered to PNG at build
# time; translations are .ts sources compiled to .qm. Both are embedded under
# ":/Resource/icon/" and ":/Resource/translations/".
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

file(GLOB ICON_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Resource/icon/*.svg)
set(ICON_DIR ${CMAKE_BINARY_DIR}/Resource/icon)
file(MAKE_DIRECTORY ${ICON_DIR})
set(ICON_PNGS)
set(QRC_ENTRIES "")
foreach(svg ${ICON_SOURCES})
  get_filename_component(name ${svg} NAME_WE)
  set(png ${ICON_DIR}/${name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} -o ${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Rendering icon ${name}.png" VERBATIM)
  list(APPEND ICON_PNGS ${png})
  string(APPEND QRC_ENTRIES "    <file alias=\"Resource/icon/${name}.png\">${png}</file>\n")
endforeach()

set(QM_FILES)
if(TS_FILES)
  set_source_files_properties(${TS_FILES} PROPERTIES OUTPUT_LOCATION ${CMAKE_BINARY_DIR}/Resource/translations)
  qt5_add_translation(QM_FILES ${TS_FILES})
endif()
foreach(qm ${QM_FILES})
  get_filename_component(name ${qm} NAME)
  string(APPEND QRC_ENTRIES "    <file alias=\"Resource/translations/${name}\">${qm}</file>\n")
endforeach()

set(RESOURCE_QRC ${CMAKE_BINARY_DIR}/resources.qrc)
file(WRITE ${RESOURCE_QRC}.in "<RCC>\n  <qresource prefix=\"/\">\n${QRC_ENTRIES}  </qresource>\n</RCC>\n")
configure_file(${RESOURCE_QRC}.in ${RESOURCE_QRC} COPYONLY)

# An object library, so the resources register themselves at start without
# Q_INIT_RESOURCE in every program that links them.
add_custom_target(product_resource_files DEPENDS ${ICON_PNGS} ${QM_FILES})
add_library(product_resources OBJECT ${RESOURCE_QRC})
add_dependencies(product_resources product_resource_files)
target_link_libraries(product_resources PUBLIC Qt5::Core)
set_target_properties(product_resources PROPERTIES AUTOMOC OFF AUTOUIC OFF)

# `cmake --build build --target lupdate` refreshes every .ts file from the
# sources (new tr() texts appear unfinished, vanished ones are dropped). No
# source locations are written, so the files change only when texts do.
set(TRANSLATION_SOURCE_DIRS ${PRODUCT_DIRS})
get_target_property(LUPDATE_EXECUTABLE Qt5::lupdate IMPORTED_LOCATION)
add_custom_target(lupdate
  COMMAND ${LUPDATE_EXECUTABLE} -silent -no-obsolete -locations none
          ${TRANSLATION_SOURCE_DIRS} main.cpp -ts ${TS_FILES}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Updating the translation sources" VERBATIM)
