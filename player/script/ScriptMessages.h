#pragma once

// What the script engines tell the user in the status line.
namespace messages {
// Followed by the record's index.
inline constexpr char RecordsFull[] =
    "Error:SetStr: the script records are full (32 MB), nothing stored at index ";
} // namespace messages
