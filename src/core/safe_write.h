// Writing a whole file safely: the bytes go to a new file beside the target, are forced
// to the disk and checked, and only then renamed over the target, so a failure (a full
// disk, a size limit, a missing folder) never leaves a short file where a good one was.
// Every file the program and its tools write goes through here.
#pragma once

#include <string>
#include <string_view>

namespace ondivex {

// Writes `datos` as the file `ruta` (a symbolic link is followed: its target is
// replaced and the link stays). A file replaced keeps its permissions; a new one gets
// those the process's umask gives. Returns "" or why it failed, in a few words ("File
// too large", "No such file or directory"); then the file at `ruta`, if any, is
// unchanged and no temporary file is left.
std::string EscribeArchivoSeguro(const std::string& ruta, std::string_view datos);

}  // namespace ondivex
