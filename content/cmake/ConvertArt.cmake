# Draws the pictures with the art generator and turns them into the game's files:
#   sprite sets  -> DATA/Art16/NAME.vsp (cut by the frame size the manifest gives)
#   pictures     -> WORK/title/NAME.pcx (the title archive), but the two that the game draws as
#                   sprites (the game-over screen and the boss's hall) go to Art16 as well
#   tile sheets  -> stay in WORK/art for the tile-set compiler
# The generator draws into a scratch folder; only PNGs whose bytes changed replace the kept ones,
# so an unchanged picture keeps its time stamp and is not converted again.
#
#   cmake -DART_TOOL=... -DIMAGE_TOOL=... -DRECIPES=DIR -DWORK=DIR -DDATA=DIR -P ConvertArt.cmake

foreach(var ART_TOOL IMAGE_TOOL RECIPES WORK DATA)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ConvertArt: ${var} is not set")
  endif()
endforeach()

set(fresh ${WORK}/art-fresh)
set(kept ${WORK}/art)
file(REMOVE_RECURSE ${fresh})
file(MAKE_DIRECTORY ${fresh} ${kept} ${WORK}/title ${DATA}/Art16)

execute_process(COMMAND ${ART_TOOL} ${fresh} --art ${RECIPES} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the art generator failed")
endif()

file(GLOB drawn RELATIVE ${fresh} ${fresh}/*)
foreach(name ${drawn})
  file(COPY_FILE ${fresh}/${name} ${kept}/${name} ONLY_IF_DIFFERENT)
endforeach()
file(REMOVE_RECURSE ${fresh})

# Pictures the game loads from Art16 as one-frame sprite sets rather than from the title archive.
set(sprite_pictures gameover bossbg01)

# The conversions are independent: they are collected and run eight at a time.
set(jobs "")
function(convert png out)
  if(EXISTS ${out} AND NOT ${png} IS_NEWER_THAN ${out})
    return()
  endif()
  string(JOIN " " job ${IMAGE_TOOL} ${ARGN})
  set(jobs "${jobs}${job}\n" PARENT_SCOPE)
endfunction()

file(STRINGS ${kept}/art-manifest.txt lines REGEX "^[^#]")
foreach(line ${lines})
  string(REGEX REPLACE "#.*" "" line "${line}")
  separate_arguments(fields UNIX_COMMAND "${line}")
  list(LENGTH fields count)
  if(count LESS 6)
    message(FATAL_ERROR "art manifest line not understood: ${line}")
  endif()
  list(GET fields 0 file)
  list(GET fields 1 kind)
  list(GET fields 2 width)
  list(GET fields 3 height)
  list(GET fields 4 frames)
  string(REGEX REPLACE "\\.png$" "" name ${file})
  set(png ${kept}/${file})
  if(kind STREQUAL "sprite")
    set(out ${DATA}/Art16/${name}.vsp)
    convert(${png} ${out} vsp16 ${out} --grid ${width}x${height} --count ${frames} ${png})
  elseif(kind STREQUAL "picture")
    list(FIND sprite_pictures ${name} as_sprite)
    if(as_sprite GREATER -1)
      set(out ${DATA}/Art16/${name}.vsp)
      convert(${png} ${out} vsp16 ${out} ${png})
    else()
      set(out ${WORK}/title/${name}.pcx)
      convert(${png} ${out} pcx ${out} ${png})
    endif()
  elseif(NOT kind STREQUAL "tiles")
    message(FATAL_ERROR "art manifest: unknown kind '${kind}' for ${file}")
  endif()
endforeach()

if(NOT jobs STREQUAL "")
  if("${IMAGE_TOOL}${DATA}${WORK}" MATCHES "[ \t]")
    message(FATAL_ERROR "ConvertArt: the build folders may not contain blanks")
  endif()
  file(WRITE ${WORK}/art-jobs.txt "${jobs}")
  execute_process(COMMAND xargs -P 8 -L 1 env INPUT_FILE ${WORK}/art-jobs.txt RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not convert every picture (jobs in ${WORK}/art-jobs.txt)")
  endif()
endif()

# The desktop icon: the hero's calm portrait.
set(icon ${kept}/zorpu-icon.png)
if(NOT EXISTS ${icon} OR ${DATA}/Art16/zorpu.vsp IS_NEWER_THAN ${icon})
  execute_process(COMMAND ${IMAGE_TOOL} topng ${DATA}/Art16/zorpu.vsp ${icon} --frame 0 RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not draw the icon")
  endif()
endif()
