# Copies 2nd.dat and 3nd.dat from FROM into TO when the native tree has made them.
foreach(name 2nd.dat 3nd.dat)
  if(EXISTS ${FROM}/${name})
    file(COPY ${FROM}/${name} DESTINATION ${TO})
  endif()
endforeach()
