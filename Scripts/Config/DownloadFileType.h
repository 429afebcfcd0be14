#pragma once

// The kind of a cached download; it picks the cache folder (see OtherTool::IsFileExists).
enum class DownloadFileType { TEXTUREFILE = 0, AUDIOFILE = 1, VIDEOFILE = 2, TEXTFILE = 3, BUNDLE = 4 };
