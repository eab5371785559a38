# Renders the game's icon at the desktop's sizes with the game itself, off screen:
#   cmake -DGAME=<binary> -DOUT=<share dir> -P render-icons.cmake
# writes OUT/icons/hicolor/<N>x<N>/apps/cassette-highway.png for every size.
foreach(required GAME OUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "render-icons.cmake needs -D${required}=...")
  endif()
endforeach()
set(ENV{SDL_VIDEODRIVER} offscreen)
foreach(size 16 24 32 48 64 128 256 512)
  set(dir "${OUT}/icons/hicolor/${size}x${size}/apps")
  file(MAKE_DIRECTORY "${dir}")
  set(png "${dir}/cassette-highway.png")
  file(REMOVE "${png}")
  execute_process(
    COMMAND "${GAME}" --scene Icon --size ${size}x${size} --seconds 0.3 --screenshot 0.2:${png}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT EXISTS "${png}")
    message(FATAL_ERROR "the game could not draw its ${size} px icon (status ${status}): ${err}")
  endif()
endforeach()
