# Empties a scenario's save folder and copies in the saves it starts from, if it has any:
#   cmake -DDIR=<save folder> -DSEEDS=<folder of saves> -P SeedSaves.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
if(IS_DIRECTORY ${SEEDS})
  file(GLOB seeds ${SEEDS}/*)
  file(COPY ${seeds} DESTINATION ${DIR})
endif()
