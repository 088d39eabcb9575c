// Number and text formatting.
//
//   FormatNumber(5778.96, 1, 1)  -> "5.778,9"    decimal comma, full stops between groups
//   FormatNumber(1.5e20, 1, 1)   -> "1,5x10^20"  below 1e-4 or from 1e17 up: an exponent
//   FormatMs("7", 3)             -> "  7ms"
//
// FormatNumber works on the value's "%#.17lg" text and cuts its digits, never rounds them.
// Lengths count 16-bit code units. EncodeUTF8 and DecodeUTF8 work on "byte texts": texts whose
// characters each stand for one byte (codes 0 to 255).
#pragma once

#include <string>
#include <vector>

std::string FormatNumber(double value, int decimals, int group);
std::string FormatMs(const std::string& text, int width);
std::string PadSpaces(const std::string& text, int width);
std::string PadLeft(const std::string& text, int width, const std::string& fill);
std::string PadRight(const std::string& text, int width, const std::string& fill);
std::string GroupDigits(const std::string& text, const std::string& separator);
std::string GroupThousands(const std::string& text);
std::string FormatFixed(float value, int decimals);
int DigitsToInt(const std::string& text);
int BinaryDigitsToInt(const std::string& text);
int ParseBinary(const std::string& text);
std::string EncodeUTF8(const std::string& text);
std::string DecodeUTF8(const std::string& bytes);
std::string FileDateText(const std::string& path, const std::string& format);
