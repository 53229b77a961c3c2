cmake_minimum_required(VERSION 3.25)
# Removes from the stage every file the manifest doesn't name, so an entry whose
# source was deleted leaves the archive too. cmake -DSTAGE=dir -DMANIFEST=file -P PruneStage.cmake
file(STRINGS ${MANIFEST} wanted)
file(GLOB_RECURSE present RELATIVE ${STAGE} ${STAGE}/*)
foreach(name IN LISTS present)
  if(NOT name IN_LIST wanted)
    message(STATUS "Content: removing ${name}, no longer made")
    file(REMOVE ${STAGE}/${name})
  endif()
endforeach()
