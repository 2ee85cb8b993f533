// The menu's texts as Big5 byte strings (lead byte first), the way DrawCaption takes them; the
// characters are named beside each. MENU.INX maps every code used here to its glyph.
#pragma once

#include <initializer_list>
#include <string>

inline std::string Big5Text(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The eight items.
inline const std::string kCaptionBalloon = Big5Text({0xAE, 0xF0, 0xB2, 0x79});   // 氣球
inline const std::string kCaptionNumbers = Big5Text({0xBC, 0xC6, 0xA6, 0x72});   // 數字
inline const std::string kCaptionDiamond = Big5Text({0xC6, 0x70, 0xA5, 0xDB});   // 鑽石
inline const std::string kCaptionBlast = Big5Text({0xC3, 0x7A, 0xAF, 0x7D});     // 爆破
inline const std::string kCaptionShooting = Big5Text({0xAE, 0x67, 0xC0, 0xBB});  // 射擊
inline const std::string kCaptionContest = Big5Text({0xC4, 0x76, 0xC1, 0xC9});   // 競賽
inline const std::string kCaptionReplay = Big5Text({0xA9, 0xF1, 0xBC, 0x76});    // 放影
inline const std::string kCaptionExit = Big5Text({0xB5, 0xB2, 0xA7, 0xF4});      // 結束

// The disk prompts. 請放資料片在Ｂ磁碟機: put the data disk in drive B.
inline const std::string kPromptDataDisk = Big5Text({0xBD, 0xD0, 0xA9, 0xF1, 0xB8, 0xEA, 0xAE, 0xC6, 0xA4, 0xF9,
                                                     0xA6, 0x62, 0xA2, 0xD0, 0xBA, 0xCF, 0xBA, 0xD0, 0xBE, 0xF7});
// 請放入ＤＩＳＫ１, ２, ３: insert program disk 1, 2, 3.
inline const std::string kPromptDisk1 = Big5Text({0xBD, 0xD0, 0xA9, 0xF1, 0xA4, 0x4A, 0xA2, 0xD2,
                                                  0xA2, 0xD7, 0xA2, 0xE1, 0xA2, 0xD9, 0xA2, 0xB0});
inline const std::string kPromptDisk2 = Big5Text({0xBD, 0xD0, 0xA9, 0xF1, 0xA4, 0x4A, 0xA2, 0xD2,
                                                  0xA2, 0xD7, 0xA2, 0xE1, 0xA2, 0xD9, 0xA2, 0xB1});
inline const std::string kPromptDisk3 = Big5Text({0xBD, 0xD0, 0xA9, 0xF1, 0xA4, 0x4A, 0xA2, 0xD2,
                                                  0xA2, 0xD7, 0xA2, 0xE1, 0xA2, 0xD9, 0xA2, 0xB2});
