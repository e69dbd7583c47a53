/*
 * Maps a system language to a country code through one constant table, with the Unknown entry as
 * the answer for a language that has none of its own.
 */
#include "services/ISystemLanguageExtensions.h"

using L = SystemLanguage;

// The Unknown entry has to stay: ToCountryCode dereferences it without a further check.
const std::map<SystemLanguage, std::string> ISystemLanguageExtensions::COUTRY_CODES = {
    {L::Afrikaans, "ZA"},  {L::Arabic, "SA"},    {L::Basque, "US"},     {L::Belarusian, "BY"},
    {L::Bulgarian, "BG"},  {L::Catalan, "ES"},   {L::Chinese, "CN"},    {L::Czech, "CZ"},
    {L::Danish, "DK"},     {L::Dutch, "BE"},     {L::English, "US"},    {L::Estonian, "EE"},
    {L::Faroese, "FO"},    {L::Finnish, "FI"},   {L::French, "FR"},     {L::German, "DE"},
    {L::Greek, "GR"},      {L::Hebrew, "IL"},    {L::Hungarian, "HU"},  {L::Icelandic, "IS"},
    {L::Indonesian, "ID"}, {L::Italian, "IT"},   {L::Japanese, "JP"},   {L::Korean, "KR"},
    {L::Latvian, "LV"},    {L::Lithuanian, "LT"}, {L::Norwegian, "NO"}, {L::Polish, "PL"},
    {L::Portuguese, "PT"}, {L::Romanian, "RO"},  {L::Russian, "RU"},    {L::SerboCroatian, "RS"},
    {L::Slovak, "SK"},     {L::Slovenian, "SI"}, {L::Spanish, "ES"},    {L::Swedish, "SE"},
    {L::Thai, "TH"},       {L::Turkish, "TR"},   {L::Ukrainian, "UA"},  {L::Vietnamese, "VN"},
    {L::ChineseSimplified, "CN"}, {L::ChineseTraditional, "CN"}, {L::Unknown, "US"},
};

// The returned reference points into the static table, so it stays valid while the program runs
// and nothing is copied.
const std::string& ISystemLanguageExtensions::ToCountryCode(SystemLanguage language) {
    auto it = COUTRY_CODES.find(language);
    if (it == COUTRY_CODES.end()) it = COUTRY_CODES.find(L::Unknown);
    return it->second;
}
