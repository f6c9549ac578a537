// The ring of files and hidden buffers, with the working copy of the current one.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "file/file_record.h"

namespace tovik {

struct FileRing {
    FileRecord cur;                     // working copy of the current record
    FileRecord* currentRecord = nullptr;  // null while the ring is empty
    std::list<FileRecord> storage;      // where the records live (stable addresses)
    int recordCount = 0;
    int fileCount = 0;
    int bufferCount = 0;
    std::uint16_t idCounter = 0;
    FileRecord* sys1Buffer = nullptr;
    FileRecord* sys2Buffer = nullptr;
    std::string fileNameDefault;  // the last file name entered

    // A command that works through every file is running (GlobalExit,
    // GlobalQuit, GlobalFile, GlobalSave): files never shown are not read.
    bool globalCommandRunning = false;

    // The file lists: the wild-card pattern listed last and the items
    // highlighted last in the directory list and the list of loaded files.
    std::string lastListPattern;
    int fileListCurrent = 1;
    int ringListCurrent = 1;

    // The name part of the temporary file of a save, made at start-up.
    std::string tempName;

    // Macro files named on the command line: to load (-L), and the one whose
    // macro runs once when the editor first reads a command (-E).
    std::vector<std::string> macroFilesToLoad;
    std::string startupMacroFile;
};

}  // namespace tovik
