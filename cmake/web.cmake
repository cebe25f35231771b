# The program as a module for the page: main() runs when the page has put
# the data files into the in-memory file system, and the key waits and
# pauses give the browser back its thread (ASYNCIFY) instead of blocking it.
set(KT_WEB_LINK_OPTIONS
  -sMODULARIZE=1
  -sEXPORT_NAME=createKtentti
  -sENVIRONMENT=web
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  -sEXIT_RUNTIME=1
  -sFORCE_FILESYSTEM=1
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_RUNTIME_METHODS=FS
  -lidbfs.js
)
target_link_options(ktentti PRIVATE ${KT_WEB_LINK_OPTIONS})
