# SPDX-License-Identifier: GPL-3.0-or-later
# klossa-train run straight to 6 games, and to 3 then on to 6: the two weights files are equal.
file(REMOVE_RECURSE "${WORK}")
set(common --strategies 3 --probe 0 --checkpoint 3 --seed 5 --hidden 8)
execute_process(COMMAND "${TRAIN}" --out "${WORK}/straight" --games 6 ${common}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the straight run failed: ${rc}")
endif()
execute_process(COMMAND "${TRAIN}" --out "${WORK}/stopped" --games 3 ${common} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first half failed: ${rc}")
endif()
execute_process(COMMAND "${TRAIN}" --out "${WORK}/stopped" --games 6 ${common} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the second half failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/straight/strategy3.klw"
                        "${WORK}/stopped/strategy3.klw" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the resumed run's weights differ from the straight run's")
endif()
# A damaged file is refused with words, and the run fails rather than starting over.
file(WRITE "${WORK}/stopped/strategy3.klw" "KLOSSAW\n damaged")
execute_process(COMMAND "${TRAIN}" --out "${WORK}/stopped" --games 9 ${common}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(rc EQUAL 0 OR NOT out MATCHES "refused")
  message(FATAL_ERROR "a damaged weights file was not refused: ${rc} ${out}")
endif()
