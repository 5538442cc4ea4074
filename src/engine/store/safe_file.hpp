#pragma once
// Writing a file so that a crash or power loss at any moment leaves either the old or the new
// contents on disk, never a torn mix: the bytes go to a temporary file beside it ("<path>.tmp"),
// are flushed to the device, and the temporary file is then renamed over `path`. The temporary
// file is always created afresh (never opened through a link planted in its place), and whatever
// stands in its way or in the backup's is cleared where that is safe: a stale file or a link is
// removed, an empty folder too; a folder with contents is never touched.
#include <string>
#include <string_view>

namespace eng {

struct SafeWriteOptions {
  // When set, the file being replaced is first renamed to this path, so the previous contents
  // survive as a last good copy (the preference store keeps "prefs.xml.bak" this way). When a
  // folder that cannot be removed holds that name, the save goes ahead without a copy (logged).
  std::string backupPath;
};

struct SafeWriteResult {
  bool ok = false;
  // Why the file could not be written, in words for the player ("the disk is full"); empty on
  // success.
  std::string problem;
  explicit operator bool() const { return ok; }
};

// Fails (with a log line naming the file and the reason) when any step fails; the existing file
// is then left as it was.
SafeWriteResult WriteFileSafely(const std::string& path, std::string_view bytes,
                                const SafeWriteOptions& options = {});

// The points of a safe write after which a crash is interesting to tests.
enum class SafeWriteStage { TempWritten, TempFlushed, OldKeptAsBackup, Replaced };

// Test seam: called after each stage that ran; returning false abandons the write right there,
// leaving the files exactly as a crash at that point would. Null (the default) runs writes through.
using SafeWriteProbe = bool (*)(SafeWriteStage stage);
void SetSafeWriteProbe(SafeWriteProbe probe);

}  // namespace eng
