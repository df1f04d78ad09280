// Request numbers of Query that the controls answer beyond the framework's generic ones: texts
// and their lengths, values, submenus and images. What each class does with them is in its
// own header.
#pragma once

constexpr int Q_GET_MAX_LENGTH = 13;
constexpr int Q_SET_MAX_LENGTH = 14;
constexpr int Q_COPY_TEXT = 15;
constexpr int Q_GET_VALUE = 24;
constexpr int Q_SET_VALUE = 25;
constexpr int Q_GET_SUBMENU = 28;
constexpr int Q_GET_BITMAP_WIDTH = 500;
constexpr int Q_SET_BITMAP_WIDTH = 501;
constexpr int Q_GET_BITMAP_HEIGHT = 502;
constexpr int Q_SET_BITMAP_HEIGHT = 503;
constexpr int Q_GET_BITMAP_ARRAY = 504;
constexpr int Q_SET_BITMAP_ARRAY = 505;
