# The static site in build-web/site/: the page, the program and its packed pictures and sounds,
# and the DejaVu faces the desktop draws its letters with, cut down to the letters the game uses.
set(site ${CMAKE_BINARY_DIR}/site)
set(web ${PROJECT_SOURCE_DIR}/toolkit/web)
set(art ${CMAKE_BINARY_DIR}/resources/art)
set_target_properties(zoldan PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)
set(packed cells.bmp digits.bmp faces.bmp logo.bmp icon16.bmp icon16mask.bmp icon32.bmp icon32mask.bmp ding.wav
           explode.wav)
# The background in its tiles, deflated, each unpacked only when the surface first reaches it:
# the page's first frame waits for a tenth of the bytes.
set(deflated ${ZOLDAN_BACKGROUND_TILES})
list(TRANSFORM packed PREPEND ${art}/)
list(TRANSFORM deflated PREPEND ${art}/)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${site}/zoldan.data
  COMMAND Python3::Interpreter ${web}/pack_files.py ${site}/zoldan.data ${packed} --deflated ${deflated}
  DEPENDS ${web}/pack_files.py ${packed} ${deflated} zoldan_art
  COMMENT "Packing the pictures and sounds for the page")

find_program(ZOLDAN_PYFTSUBSET pyftsubset REQUIRED)
set(font_dir /usr/share/fonts/truetype/dejavu)
# Latin, Cyrillic and the punctuation of the game's texts and a player's name.
set(letters "U+0020-007E,U+00A0,U+00AB,U+00BB,U+00D7,U+0401-045F,U+2013-2014,U+2018-201E,U+2026,U+2116")
set(fonts)
foreach(face DejaVuSans DejaVuSans-Bold DejaVuSansCondensed)
  add_custom_command(OUTPUT ${site}/${face}.woff2
    COMMAND ${ZOLDAN_PYFTSUBSET} ${font_dir}/${face}.ttf --unicodes=${letters} --flavor=woff2 --no-hinting --desubroutinize
            --output-file=${site}/${face}.woff2
    DEPENDS ${font_dir}/${face}.ttf
    COMMENT "Cutting ${face} down to the game's letters")
  list(APPEND fonts ${site}/${face}.woff2)
endforeach()
add_custom_command(OUTPUT ${site}/index.html ${site}/icon32.png
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/index.html ${site}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${art}/icon32.png ${site}/icon32.png
  DEPENDS ${web}/index.html zoldan_art)
add_custom_target(zoldan_site ALL DEPENDS ${fonts} ${site}/index.html ${site}/icon32.png ${site}/zoldan.data)
