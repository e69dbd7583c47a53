# cmake -DDIR=<packed assets> -DCACHE=<dir> [-DMIXER=<the browser's libSDL2_mixer.a>] -P WebShrinkAssets.cmake
# Shrinks the packed copy of the assets for the download: sprites become 8-bit palette PNGs
# (pngquant; flat art loses nothing visible) deflated again by zopflipng (lossless, a tenth
# smaller), and the fonts keep the Latin letters, punctuation, currency, arrows, shapes and
# symbols (not the letterlike and maths blocks: no text of the game uses them, and they are a
# quarter of the fonts, which come before the first frame), without the hinting instructions a
# canvas scaled to the screen has no use for (fontTools' subsetter; Debian's python3); music tracks play at
# half the sample rate, and music and the longer effects become Ogg Vorbis where the mixer plays
# it. Sprite results are cached by content, so a rebuild only quantises the sprites that changed.
find_program(PNGQUANT pngquant REQUIRED)
find_program(ZOPFLIPNG zopflipng REQUIRED)
find_program(DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

set(glyphs "U+0020-024F,U+2000-206F,U+20A0-20CF,U+2190-21FF,U+25A0-25FF,U+2600-26FF")
file(GLOB fonts ${DIR}/fonts/*.ttf)
foreach(font IN LISTS fonts)
  execute_process(
    COMMAND ${DEBIAN_PYTHON} -m fontTools.subset ${font} --unicodes=${glyphs} --layout-features=* --no-hinting
            --output-file=${font}.subset
    RESULT_VARIABLE status ERROR_VARIABLE noise)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot subset ${font} (python3-fonttools missing? run scripts/bootstrap): ${noise}")
  endif()
  file(RENAME ${font}.subset ${font})
endforeach()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
file(MAKE_DIRECTORY ${CACHE})
file(GLOB sprites ${DIR}/sprites/*.png)
set(todo)
foreach(png IN LISTS sprites)
  file(MD5 ${png} sum)
  set(cached ${CACHE}/${sum}-z.png)
  if(EXISTS ${cached})
    file(COPY_FILE ${cached} ${png})
  else()
    list(APPEND todo ${png})
  endif()
endforeach()
if(todo)
  # Quantise in place, all cores at once; a sprite pngquant cannot improve stays as it is.
  list(JOIN todo "\n" list_text)
  file(WRITE ${CACHE}/todo.txt "${list_text}\n")
  execute_process(
    COMMAND sh -c "cat '${CACHE}/todo.txt' | while read f; do md5sum \"$f\"; done > '${CACHE}/todo.md5' && \
      xargs -P ${cores} -n 4 ${PNGQUANT} --force --skip-if-larger --strip --quality 70-95 --speed 7 --ext .png < '${CACHE}/todo.txt'; \
      status=$?; [ $status -eq 0 ] || [ $status -eq 123 ] || exit $status; \
      xargs -P 4 -I{} ${ZOPFLIPNG} -y --iterations=1 --filters=0 {} {} < '${CACHE}/todo.txt' > /dev/null || exit $?; \
      while read sum f; do cp \"$f\" '${CACHE}'/$sum-z.png; done < '${CACHE}/todo.md5'"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pngquant or zopflipng failed (${status})")
  endif()
endif()

# Music at half the sample rate: the game's tracks are most of the download, and a phone's
# speaker does not give back what 22 kHz leaves out. Effects keep their rate.
file(GLOB sounds ${DIR}/audio/*.wav)
if(sounds)
  execute_process(
    COMMAND ${DEBIAN_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/WebHalveMusic.py 500000 ${sounds}
    RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot shrink the music (${status})")
  endif()
endif()

# Music and the longer effects as Ogg Vorbis (a tenth of the size) when the browser's SDL2_mixer
# decodes it (its stb_vorbis codec, MIXER: that library). The clips keep their names: the game
# asks for audio/<name>.wav and the mixer tells the format by the content. Short effects stay
# WAV, ready without decoding.
if(MIXER AND EXISTS ${MIXER})
  file(STRINGS ${MIXER} ogg LIMIT_COUNT 1 REGEX "Mix_MusicInterface_OGG")
endif()
if(sounds AND ogg)
  find_program(OGGENC oggenc REQUIRED)
  foreach(wav IN LISTS sounds)
    file(SIZE ${wav} size)
    if(size LESS 100000)
      continue()
    endif()
    execute_process(COMMAND ${OGGENC} --quiet --quality 2 --output ${wav}.ogg ${wav}
                    RESULT_VARIABLE status ERROR_VARIABLE noise)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "cannot encode ${wav} as Ogg Vorbis (vorbis-tools missing? run scripts/bootstrap): ${noise}")
    endif()
    file(RENAME ${wav}.ogg ${wav})
  endforeach()
endif()
