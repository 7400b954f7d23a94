#pragma once
// The program's own icon, on every window and in the task bar.

inline constexpr char kProgramIconFile[] = ":/images/shoppos.png";

// Makes the shipped icon the icon of every window of the program.
void InstallProgramIcon();
