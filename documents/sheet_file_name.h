#pragma once
// The file name of a calc sheet made from a user's text: a batch line's id, or
// the project reference typed in the window. Whatever the text holds, the name is
// one file in the folder it is written to, on Windows, macOS and Linux alike.
#include <QString>

namespace brivant::ui {

// `text` as a file name ending in ".pdf": the characters no file system takes in
// a name (path separators, ":", "*", "?", "\"", "<", ">", "|", control
// characters) become "_", as do a dot at the start and a dot after a dot (no
// hidden file, no ".."); white space at either end and dots at the end go
// (Windows drops them); a name that Windows keeps for a device (CON, NUL, COM1,
// LPT1, ... with any ending) gets a "_" in front; and the name is cut to
// MAX_STEM_BYTES of UTF-8 before ".pdf", at a whole character. Empty when nothing
// of the text is left.
QString sheet_file_name(const QString& text);

// Bytes of UTF-8 before ".pdf": well within the 255 that file systems take for a
// name, and room left for the folder within Windows' 260-character paths.
inline constexpr qsizetype MAX_STEM_BYTES = 120;

// Two names with the same key are one file where the file system ignores case
// and composes accents (Windows, macOS): "P-101.pdf" and "p-101.PDF".
QString same_file_key(const QString& file_name);

}  // namespace brivant::ui
