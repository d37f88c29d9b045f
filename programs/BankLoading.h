// What a bank-file load and the factory preset load share: reading programs
// out of bank text, and making program 0 current on the panel afterwards.
#pragma once

#include <string>
#include <string_view>

class App;

namespace programs {

// Programs 0..count-1 (names, values and their lines of the text image) from
// a text that passed IsBankText. The header is the first line, so name p is
// line 2p + 2 and its values line 2p + 3, whatever the names hold.
void ReadBankPrograms(App& app, std::string_view text, int count);

// Program 0 becomes current: the program menu takes the new names, message
// goes to row 4, program 0 goes into the edit buffer and onto the panel and
// is stored back under its name, the edit buffer's lines of the text image
// are rebuilt, and the panel is set once more.
void FinishBankLoad(App& app, const std::string& message);

}  // namespace programs
