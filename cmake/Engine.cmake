# The engine layer: one static library built from every module folder under engine/.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
carlot_folder_library(carlot_engine engine)
target_link_libraries(carlot_engine PUBLIC SQLite::SQLite3 nlohmann_json::nlohmann_json Threads::Threads
                                           PkgConfig::BULLET)
target_compile_definitions(carlot_engine PUBLIC CARLOT_ASSETS_DIR="${CARLOT_ASSETS_DIR}")
# Downloads (engine/net) go through libcurl.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
target_link_libraries(carlot_engine PUBLIC PkgConfig::CURL)
# Cross-promotion videos are decoded with FFmpeg (engine/media/VideoDecoder).
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
target_link_libraries(carlot_engine PUBLIC PkgConfig::FFMPEG)
