#pragma once

// The icons the app shows, by name: code points of the solid icon font (the regular font has
// the same code points). QML reads them as Icons.<Name>.

#include <QObject>

namespace torvel {

class Icons : public QObject {
    Q_OBJECT
public:
    enum Code {
        AddressBook = 0xF2B9,
        ArrowLeft = 0xF060,
        ArrowsRotate = 0xF021,
        Bars = 0xF0C9,
        Bell = 0xF0F3,
        Book = 0xF02D,
        BoxesStacked = 0xF468,
        Bug = 0xF188,
        Building = 0xF1AD,
        BuildingUser = 0xE4DA,
        CalendarDays = 0xF073,
        CaretDown = 0xF0D7,
        Check = 0xF00C,
        ChevronLeft = 0xF053,
        ChevronRight = 0xF054,
        Circle = 0xF111,
        CircleCheck = 0xF058,
        CircleExclamation = 0xF06A,
        CircleUser = 0xF2BD,
        CircleXmark = 0xF057,
        Clipboard = 0xF328,
        ClipboardCheck = 0xF46C,
        Comment = 0xF075,
        Download = 0xF019,
        File = 0xF15B,
        Filter = 0xF0B0,
        Fire = 0xF06D,
        FireExtinguisher = 0xF134,
        Folder = 0xF07B,
        Image = 0xF03E,
        Images = 0xF302,
        LockOpen = 0xF09C,
        MagnifyingGlass = 0xF002,
        MobileScreen = 0xF3CF,
        Paperclip = 0xF0C6,
        Pen = 0xF304,
        PenToSquare = 0xF044,
        Plus = 0x002B,
        Print = 0xF02F,
        RightFromBracket = 0xF2F5,
        Trash = 0xF1F8,
        Truck = 0xF0D1,
        User = 0xF007,
        UserCheck = 0xF4FC,
        UserClock = 0xF4FD,
        Users = 0xF0C0,
        Wifi = 0xF1EB,
        Xmark = 0xF00D,
    };
    Q_ENUM(Code)
};

}  // namespace torvel
