# Builds the game content into ${BRAKMOOR_CONTENT_DIR}, a resource root that goes after
# data/: atlases packed from rasterised SVGs, plain pictures, synthesised sounds and music,
# and fonts. Every output depends on its own sources only, so touching one SVG rasterises
# that one picture again and repacks its atlas.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SOX sox REQUIRED)
find_file(DEJAVU_SANS DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH)
find_file(DEJAVU_SANS_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH)

set(BRAKMOOR_CONTENT_DIR ${CMAKE_BINARY_DIR}/content CACHE INTERNAL "Built game content, a resource root after data/")
set(content_sources ${PROJECT_SOURCE_DIR}/data/src)
set(content_work ${CMAKE_BINARY_DIR}/content_work)
set(content_outputs "")

# rasterise(SVG PNG [rsvg-convert options...]): one picture, redone when its SVG changes.
function(rasterise svg png)
  get_filename_component(folder ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${RSVG_CONVERT} ${ARGN} -o ${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Rasterising ${svg}" VERBATIM)
endfunction()

# Every folder data/src/art/<atlas>/ becomes atlases/<atlas>.png + .plist.
file(GLOB atlas_folders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${content_sources}/art/*)
foreach(folder ${atlas_folders})
  if(NOT IS_DIRECTORY ${folder})
    continue()
  endif()
  get_filename_component(atlas ${folder} NAME)
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS ${folder}/*.svg)
  set(pngs "")
  foreach(svg ${svgs})
    file(RELATIVE_PATH relative ${folder} ${svg})
    # "name.jpg.svg" keeps the frame name "name.jpg" (level backgrounds); the picture is a PNG.
    if(relative MATCHES "\\.jpg\\.svg$")
      string(REGEX REPLACE "\\.svg$" "" relative ${relative})
    else()
      string(REGEX REPLACE "\\.svg$" ".png" relative ${relative})
    endif()
    rasterise(${svg} ${content_work}/art/${atlas}/${relative})
    list(APPEND pngs ${content_work}/art/${atlas}/${relative})
  endforeach()
  set(atlas_out ${BRAKMOOR_CONTENT_DIR}/atlases/${atlas})
  add_custom_command(OUTPUT ${atlas_out}.png ${atlas_out}.plist
    COMMAND atlas_packer ${content_work}/art/${atlas} ${BRAKMOOR_CONTENT_DIR}/atlases ${atlas}
    DEPENDS ${pngs} atlas_packer
    COMMENT "Packing atlas ${atlas}" VERBATIM)
  list(APPEND content_outputs ${atlas_out}.png ${atlas_out}.plist)
endforeach()

# Plain pictures: data/src/images/*.svg -> images/*.png.
file(GLOB_RECURSE image_svgs CONFIGURE_DEPENDS ${content_sources}/images/*.svg)
foreach(svg ${image_svgs})
  file(RELATIVE_PATH relative ${content_sources}/images ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" relative ${relative})
  rasterise(${svg} ${BRAKMOOR_CONTENT_DIR}/images/${relative})
  list(APPEND content_outputs ${BRAKMOOR_CONTENT_DIR}/images/${relative})
endforeach()

# Sounds: data/src/audio/sound/*.sox -> audio/sound/*.wav, data/src/audio/music/*.sox ->
# audio/music/*.ogg, each synthesised by SynthSound.cmake.
foreach(kind_ext sound:wav music:ogg)
  string(REPLACE ":" ";" kind_ext ${kind_ext})
  list(GET kind_ext 0 kind)
  list(GET kind_ext 1 ext)
  file(GLOB sox_sources CONFIGURE_DEPENDS ${content_sources}/audio/${kind}/*.sox)
  foreach(source ${sox_sources})
    get_filename_component(name ${source} NAME_WE)
    set(output ${BRAKMOOR_CONTENT_DIR}/audio/${kind}/${name}.${ext})
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DSOX=${SOX} -DSOURCE=${source} -DOUTPUT=${output}
              -DWORK=${content_work}/audio/${kind}/${name} -P ${CMAKE_CURRENT_SOURCE_DIR}/SynthSound.cmake
      DEPENDS ${source} ${CMAKE_CURRENT_SOURCE_DIR}/SynthSound.cmake
      COMMENT "Synthesising ${kind} ${name}" VERBATIM)
    list(APPEND content_outputs ${output})
  endforeach()
endforeach()

# Fonts: DejaVu as shipped, and the HUD number font whose "@" is the gem icon.
foreach(font ${DEJAVU_SANS} ${DEJAVU_SANS_BOLD})
  get_filename_component(name ${font} NAME)
  add_custom_command(OUTPUT ${BRAKMOOR_CONTENT_DIR}/fonts/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${font} ${BRAKMOOR_CONTENT_DIR}/fonts/${name}
    DEPENDS ${font} VERBATIM)
  list(APPEND content_outputs ${BRAKMOOR_CONTENT_DIR}/fonts/${name})
endforeach()
set(dejavu_licence /usr/share/doc/fonts-dejavu-core/copyright)
add_custom_command(OUTPUT ${BRAKMOOR_CONTENT_DIR}/fonts/DejaVu-LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${dejavu_licence} ${BRAKMOOR_CONTENT_DIR}/fonts/DejaVu-LICENSE.txt
  DEPENDS ${dejavu_licence} VERBATIM)
list(APPEND content_outputs ${BRAKMOOR_CONTENT_DIR}/fonts/DejaVu-LICENSE.txt)
set(hud_gem ${content_work}/fonts/hud_gem.png)
rasterise(${content_sources}/art/game/gem.svg ${hud_gem} -w 30 -h 30)
set(hud_font ${BRAKMOOR_CONTENT_DIR}/fonts/hud_numbers)
add_custom_command(OUTPUT ${hud_font}.fnt ${hud_font}.png
  COMMAND bitmap_font_maker --font ${DEJAVU_SANS_BOLD} --size 28 --outline 2
          --chars "0123456789+-/:.,x% @" --icon @=${hud_gem} ${BRAKMOOR_CONTENT_DIR}/fonts hud_numbers
  DEPENDS bitmap_font_maker ${hud_gem} ${DEJAVU_SANS_BOLD}
  COMMENT "Drawing the HUD number font" VERBATIM)
list(APPEND content_outputs ${hud_font}.fnt ${hud_font}.png)

add_custom_target(content ALL DEPENDS ${content_outputs})
