# Writes a generated model in each form, reads it back and checks the summary.
# Arguments: -DREADER=<velt-read> -DWORK=<scratch directory>.
file(MAKE_DIRECTORY ${WORK})
foreach(form text binary binary-le)
  set(file ${WORK}/model-${form}.vmd)
  set(args --generate 2)
  if(form STREQUAL "binary")
    list(APPEND args --binary)
  elseif(form STREQUAL "binary-le")
    list(APPEND args --binary --little-endian)
  endif()
  execute_process(COMMAND ${READER} ${args} ${file} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${form}: generating failed (${status}): ${out}${err}")
  endif()
  execute_process(COMMAND ${READER} --no-progress ${file} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${form}: reading failed (${status}): ${out}${err}")
  endif()
  # Every record is taken; the unset weights are counted, not reported.
  foreach(expected "Generated..-model\" \\(mm\\): [0-9]+ points" " 0 with faults" "[1-9][0-9]* unset fields"
                   "Conversion result: Success \\(exit status 0\\)" "MB/s")
    if(NOT out MATCHES "${expected}")
      message(FATAL_ERROR "${form}: \"${expected}\" not in the output:\n${out}${err}")
    endif()
  endforeach()
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "${form}: reports on standard error:\n${err}")
  endif()
  set(summary_${form} "${out}")
endforeach()
# Both byte orders hold the same model.
string(REGEX MATCH "Bounding box: [^\n]*" box_be "${summary_binary}")
string(REGEX MATCH "Bounding box: [^\n]*" box_le "${summary_binary-le}")
if(NOT box_be STREQUAL box_le OR box_be STREQUAL "")
  message(FATAL_ERROR "the byte orders disagree: ${box_be} / ${box_le}")
endif()
# A text file cut short mid-record: the loss is reported, the records before it are
# taken (Partial Success, status 0).
file(READ ${WORK}/model-text.vmd head LIMIT 100003)
file(WRITE ${WORK}/model-cut.vmd "${head}")
execute_process(COMMAND ${READER} --no-progress ${WORK}/model-cut.vmd WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "Partial Success" OR NOT err MATCHES "no END record")
  message(FATAL_ERROR "cut file (${status}):\n${out}${err}")
endif()
# The text model written as a model archive and read back: the same points and box.
execute_process(COMMAND ${READER} --no-progress --archive ${WORK}/model.vba ${WORK}/model-text.vmd
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "Wrote the model archive [^\n]*: ([0-9]+) points, 4 header rows")
  message(FATAL_ERROR "writing the archive (${status}):\n${out}${err}")
endif()
set(archived_points ${CMAKE_MATCH_1})
execute_process(COMMAND ${READER} --no-progress ${WORK}/model.vba WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "Bounding box: [^\n]*" box_archive "${out}")
string(REGEX MATCH "Bounding box: [^\n]*" box_text "${summary_text}")
if(NOT status EQUAL 0 OR NOT out MATCHES "model archive" OR NOT out MATCHES ": ${archived_points} points"
   OR NOT out MATCHES "Format Type +: model archive" OR NOT out MATCHES "Document NameID +: Generated.-model"
   OR NOT out MATCHES "Conversion result: Success" OR NOT err STREQUAL "" OR NOT box_archive STREQUAL box_text)
  message(FATAL_ERROR "reading the archive (${status}):\n${out}${err}")
endif()
