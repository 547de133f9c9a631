# Installs the build into a fresh prefix and checks the runnable tree and
# the desktop entry that registers the "kavimplus" scheme.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/KavimPlus bin/data/libapp.so lib/libembedder.so lib/libplatform.so lib/libframework.so
          share/applications/kavimplus.desktop)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "missing from the installed tree: ${f}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/kavimplus.desktop desktop)
foreach(line "MimeType=x-scheme-handler/kavimplus;" "Exec=\"${PREFIX}/bin/KavimPlus\" %u" "Type=Application")
  string(FIND "${desktop}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "desktop entry lacks: ${line}")
  endif()
endforeach()
# Its own data folder (one instance runs per data folder).
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen KP_TEST_CLOSE_AFTER_FIRST_FRAME=1
                  KAVIMPLUS_DATA_DIR=${PREFIX}/data-home ${PREFIX}/bin/KavimPlus
                WORKING_DIRECTORY / RESULT_VARIABLE run OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT run EQUAL 0 OR NOT out MATCHES "first-frame")
  message(FATAL_ERROR "installed KavimPlus did not run: ${run}\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
