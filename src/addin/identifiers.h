#pragma once
// The identifiers of the component library zutTavlen412: its type library,
// its two classes and their default interfaces, and the programmatic
// identifiers under which the classes are registered. Made once for this
// library; they never change, since registrations and hosts rely on them.

#include "hostif/component.h"

namespace tavlen::addin {

constexpr const char* kLibraryName = "zutTavlen412";
constexpr const char* kLibraryDescription =
    "Tavlen organisation chart wizard: draws a chart from a staff list on new sheets";

constexpr Guid kLibraryId = {
    0xF0D35800, 0x4E00, 0x4E2D, {0x94, 0x65, 0xB2, 0xBB, 0x1F, 0xDF, 0x01, 0xE6}};

constexpr Guid kClsidClsAddIn = {
    0x672E74B4, 0x4AFC, 0x4AD1, {0x90, 0xEE, 0xD4, 0xB3, 0xAA, 0x29, 0x47, 0xD4}};
constexpr Guid kIidClsAddIn = {
    0x111B423D, 0xAE3D, 0x4DC2, {0x87, 0xA6, 0xA3, 0xA8, 0x44, 0xCA, 0x43, 0xB6}};

constexpr Guid kClsidClsTavlen = {
    0xDDC71151, 0x1714, 0x4E29, {0x83, 0xE4, 0xBC, 0xF0, 0x56, 0xDE, 0x94, 0x7A}};
constexpr Guid kIidClsTavlen = {
    0x87934C09, 0x17D9, 0x486A, {0x98, 0x9F, 0xC2, 0xDA, 0x13, 0x5F, 0x8A, 0x7B}};

constexpr const char* kProgIdClsAddIn = "zutTavlen412.clsAddIn";
constexpr const char* kProgIdClsTavlen = "zutTavlen412.clsTavlen";

}  // namespace tavlen::addin
