# SVG art under assets/art/ is rasterised to PNG at build time into ${CMAKE_BINARY_DIR}/assets/art/
# (same relative path, .png), at the size the SVG declares. Target: assets_art.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: install librsvg2-bin (scripts/install-deps.sh does)")
endif()

file(GLOB_RECURSE TH_ART_SVGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
set(TH_ART_PNGS)
foreach(svg IN LISTS TH_ART_SVGS)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(png ${CMAKE_BINARY_DIR}/assets/${rel_png})
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Rasterising ${rel}"
    VERBATIM)
  list(APPEND TH_ART_PNGS ${png})
endforeach()
add_custom_target(assets_art ALL DEPENDS ${TH_ART_PNGS})
# Anything that draws loads these at run time.
if(TARGET engine_render)
  add_dependencies(engine_render assets_art)
endif()

# Tables, strings, templates, animator controllers and animation clips are read at run time from the
# build's assets folder, next to the generated art and sounds. Copied on every build (small text
# files). Target: assets_data.
set(TH_DATA_DIRS tables strings templates animators clips)
set(TH_DATA_COMMANDS)
foreach(dir IN LISTS TH_DATA_DIRS)
  list(APPEND TH_DATA_COMMANDS
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/assets/${dir} ${CMAKE_BINARY_DIR}/assets/${dir}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/${dir} ${CMAKE_BINARY_DIR}/assets/${dir})
endforeach()
add_custom_target(assets_data ALL ${TH_DATA_COMMANDS} COMMENT "Copying tables, strings and templates" VERBATIM)
if(TARGET engine_storage)
  add_dependencies(engine_storage assets_data)
endif()
