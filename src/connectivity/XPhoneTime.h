#pragma once

#include <windows.h>

#include <wtypes.h>

#include <optional>

// The times that a phone gives for its files. Not every one has an OLE date: all bits set is a
// common "unknown", and a time past the year 9999 cannot be written as one either.

// Nothing for a time that has no OLE date.
std::optional<DATE> ConvertedPhoneTime(const FILETIME& time);

// A time that has no OLE date reads as the one that a phone gives for no date, the file time 0, so
// that one file of the phone cannot end a listing of all of them.
DATE PhoneTimeOrNoDate(const FILETIME& time);
