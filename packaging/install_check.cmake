# Installs the build into STAGING and starts the installed binary headless from another
# folder, with no asset override: it must find share/apequake/assets beside its bin/.
file(REMOVE_RECURSE ${STAGING})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGING}/usr
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f usr/bin/apequake usr/share/apequake/assets/config/game.json usr/share/applications/apequake.desktop
          usr/share/icons/hicolor/256x256/apps/apequake.png)
  if(NOT EXISTS ${STAGING}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(MAKE_DIRECTORY ${STAGING}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=APEQUAKE_ASSETS SDL_AUDIODRIVER=dummy
                        ${STAGING}/usr/bin/apequake --headless --seconds 1 --data-dir ${STAGING}/data
                WORKING_DIRECTORY ${STAGING}/elsewhere
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}):\n${out}\n${err}")
endif()
string(FIND "${err}" "Assets from ${STAGING}/usr/share/apequake/assets" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not take the installed assets:\n${err}")
endif()
message(STATUS "installed game ran: ${out}")
