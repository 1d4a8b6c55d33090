# The CJK font every label falls back to, from a Debian package. The resource step copies it into
# the build's res/fonts/ under the names the game asks for; the engine also knows its path directly.
find_file(ZOLVI_CJK_FONT
  NAMES LXGWWenKai-Bold.ttf LXGWWenKai-Regular.ttf wqy-microhei.ttc
  PATHS /usr/share/fonts/truetype/lxgw-wenkai /usr/share/fonts/truetype/wqy
  NO_DEFAULT_PATH)
if(NOT ZOLVI_CJK_FONT)
  message(FATAL_ERROR "No CJK font found: install fonts-lxgw-wenkai or fonts-wqy-microhei")
endif()
message(STATUS "CJK font: ${ZOLVI_CJK_FONT}")
