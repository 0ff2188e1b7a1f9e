# The static site in build-web/site/: the page, the program and its packed pictures, sounds and
# faces: the DejaVu faces the desktop draws its letters with, cut down to the letters the game uses.
set(site ${CMAKE_BINARY_DIR}/site)
set(web ${PROJECT_SOURCE_DIR}/toolkit/web)
set(art ${CMAKE_BINARY_DIR}/resources/art)
# The program's script goes into the page (inline_script.py); its code is copied beside the page.
set(program ${CMAKE_BINARY_DIR}/program)
set_target_properties(zoldan PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${program} SUFFIX .js)
set(packed cells.bmp digits.bmp faces.bmp logo.bmp icon16.bmp icon16mask.bmp icon32.bmp icon32mask.bmp ding.wav
           explode.wav)
# The background in its tiles, deflated, each unpacked only when the surface first reaches it:
# the page's first frame waits for a tenth of the bytes.
set(deflated ${ZOLDAN_BACKGROUND_TILES})
list(TRANSFORM packed PREPEND ${art}/)
list(TRANSFORM deflated PREPEND ${art}/)
find_program(ZOLDAN_PYFTSUBSET pyftsubset REQUIRED)
set(font_dir /usr/share/fonts/truetype/dejavu)
# Latin, Cyrillic and the punctuation of the game's texts and a player's name. The faces of the
# caption and the menu travel in the packed file, which the first frame waits for anyway, rather
# than in two requests of their own; the dialogs' face is fetched when a dialog first wants it.
set(letters "U+0020-007E,U+00A0,U+00AB,U+00BB,U+00D7,U+0401-045F,U+2013-2014,U+2018-201E,U+2026,U+2116")
set(faces ${CMAKE_BINARY_DIR}/faces)
set(packed_faces)
foreach(face DejaVuSans DejaVuSans-Bold DejaVuSansCondensed)
  set(out ${faces}/${face}.woff2)
  if(face STREQUAL DejaVuSansCondensed)
    set(out ${site}/${face}.woff2)
  else()
    list(APPEND packed_faces ${out})
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${faces}
    COMMAND ${ZOLDAN_PYFTSUBSET} ${font_dir}/${face}.ttf --unicodes=${letters} --flavor=woff2 --no-hinting --desubroutinize
            --output-file=${out}
    DEPENDS ${font_dir}/${face}.ttf
    COMMENT "Cutting ${face} down to the game's letters")
endforeach()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${site}/zoldan.data
  COMMAND Python3::Interpreter ${web}/pack_files.py ${site}/zoldan.data ${packed} ${packed_faces} --deflated ${deflated}
  DEPENDS ${web}/pack_files.py ${packed} ${packed_faces} ${deflated} zoldan_art
  COMMENT "Packing the pictures, sounds and faces for the page")

add_custom_command(OUTPUT ${site}/index.html ${site}/zoldan.wasm
  COMMAND Python3::Interpreter ${web}/inline_script.py ${web}/index.html ${program}/zoldan.js ${site}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${program}/zoldan.wasm ${site}/zoldan.wasm
  DEPENDS ${web}/inline_script.py ${web}/index.html zoldan
  COMMENT "Putting the program's script into the page")
add_custom_command(OUTPUT ${site}/icon32.png
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${art}/icon32.png ${site}/icon32.png
  DEPENDS zoldan_art)
add_custom_target(zoldan_site ALL DEPENDS ${site}/DejaVuSansCondensed.woff2 ${site}/index.html ${site}/zoldan.wasm
                  ${site}/icon32.png ${site}/zoldan.data)
