# Builds the .deb with CPack, unpacks it into OUT/root (as dpkg would lay it out) and starts
# the packaged binary headless from another folder: it must take the packaged assets.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G DEB -B ${OUT} --config ${BUILD_DIR}/CPackConfig.cmake
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB debs ${OUT}/*.deb)
if(NOT rc EQUAL 0 OR NOT debs)
  message(FATAL_ERROR "cpack made no .deb (${rc}):\n${out}\n${err}")
endif()
list(GET debs 0 deb)
execute_process(COMMAND dpkg-deb --field ${deb} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "libsdl2")
  message(FATAL_ERROR "the package does not depend on SDL2: ${depends}")
endif()
execute_process(COMMAND dpkg-deb -x ${deb} ${OUT}/root RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot unpack ${deb}")
endif()
file(MAKE_DIRECTORY ${OUT}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=APEQUAKE_ASSETS SDL_AUDIODRIVER=dummy
                        ${OUT}/root/usr/bin/apequake --headless --seconds 1 --data-dir ${OUT}/data
                WORKING_DIRECTORY ${OUT}/elsewhere
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${err}" "Assets from ${OUT}/root/usr/share/apequake/assets" at)
if(NOT rc EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "the packaged game did not run from its own assets (${rc}):\n${out}\n${err}")
endif()
message(STATUS "packaged game ran: ${out}")
