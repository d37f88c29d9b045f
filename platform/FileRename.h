// Renaming a file or folder without ever replacing what is already there.
#pragma once

#include "platform/FolderItem.h"
#include "platform/IOException.h"

namespace platform {

// Gives from the name and place of to, atomically where the file system
// allows it. Throws IOException when it cannot, with the error number EEXIST
// when something already has that name (which is then left as it was).
void RenameWithoutReplacing(const FolderItem& from, const FolderItem& to);

}  // namespace platform
