/*
 * Declares where TinyReader::Load finds the columns of each catalogue type. The general TinyTable
 * has no definition, so code that loads one of these types must include these specialisations
 * first.
 */
#pragma once
// Column tables of the catalogue's record types, for TinyReader.
#include "data/ShopArtData.h"
#include "data/ShopBallData.h"
#include "data/ShopOpponentData.h"
#include "data/ShopRacketData.h"
#include "data/TinyReader.h"

const TinyEnum& ShopUnlockTypeEnum();

template <>
struct TinyTable<ShopBallData> {
    static std::vector<TinyField<ShopBallData>> Columns();
};
template <>
struct TinyTable<ShopRacketData> {
    static std::vector<TinyField<ShopRacketData>> Columns();
};
template <>
struct TinyTable<ShopOpponentData> {
    static std::vector<TinyField<ShopOpponentData>> Columns();
};
template <>
struct TinyTable<ShopArtData> {
    static std::vector<TinyField<ShopArtData>> Columns();
};
