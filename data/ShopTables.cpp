/*
 * Maps sheet columns to record members, so that TinyReader::Load can fill the catalogue's records.
 * Ball, racket and opponent tables start from the shared ItemColumns list, and balls and opponents
 * append their own columns. Load asks for Columns once per call and matches by name, so the order
 * of entries here need not follow the sheet.
 */
#include "data/ShopTables.h"

// Each enum field keeps the address of this object, so it has to outlive them; a function-local
// static does. The numbers are cast straight to the type of UnlockType and must agree with its
// enumerators.
const TinyEnum& ShopUnlockTypeEnum() {
    static const TinyEnum info{"ShopUnlockType", {{"Free", 0}, {"VideoAds", 1}, {"Progression", 2}}};
    return info;
}

namespace {
// The columns every row inherits. Sprite and Prefab are art references: described, so a filled
// cell warns, but never set from text.
template <class T>
std::vector<TinyField<T>> ItemColumns() {
    using F = TinyField<T>;
    return {
        F::Text("Id", &T::Id),
        F::Text("Name", &T::Name),
        F::Enum("UnlockType", &T::UnlockType, ShopUnlockTypeEnum()),
        F::Other("Sprite", "Sprite"),
        F::Other("Prefab", "GameObject"),
    };
}
}  // namespace

std::vector<TinyField<ShopBallData>> TinyTable<ShopBallData>::Columns() {
    auto columns = ItemColumns<ShopBallData>();
    // Marked Other, so a filled cell only warns here, whereas ShopArtData reads the column of the
    // same name as a list of texts.
    columns.push_back(TinyField<ShopBallData>::Other("CircleSprites", "List<Sprite>"));
    return columns;
}

std::vector<TinyField<ShopRacketData>> TinyTable<ShopRacketData>::Columns() { return ItemColumns<ShopRacketData>(); }

std::vector<TinyField<ShopOpponentData>> TinyTable<ShopOpponentData>::Columns() {
    using T = ShopOpponentData;
    using F = TinyField<T>;
    auto columns = ItemColumns<T>();
    columns.insert(columns.end(), {
        F::Int("Stars", &T::Stars),
        F::Text("Ranks", &T::Ranks),
        F::Int("BonusBallSpeedR1", &T::BonusBallSpeedR1),
        F::Int("BonusBallSpeedR2", &T::BonusBallSpeedR2),
        F::Int("BonusBallSpeedR3", &T::BonusBallSpeedR3),
        F::Int("SafeBall", &T::SafeBall),
        F::Text("NumberOfBallsInR1", &T::NumberOfBallsInR1),
        F::Text("NumberOfBallsInR2", &T::NumberOfBallsInR2),
        F::Text("NumberOfBallsInR3", &T::NumberOfBallsInR3),
        F::Int("Normal", &T::Normal),
        F::Int("FastBall", &T::FastBall),
        F::Int("CrossBall", &T::CrossBall),
        F::Int("Combo3Fast", &T::Combo3Fast),
        F::Int("Combo3Cross", &T::Combo3Cross),
        F::Int("Combo4Fast", &T::Combo4Fast),
        F::Int("Combo4Cross", &T::Combo4Cross),
    });
    return columns;
}

// Does not build on ItemColumns: here Sprite and Prefab are plain text members that do get filled.
std::vector<TinyField<ShopArtData>> TinyTable<ShopArtData>::Columns() {
    using T = ShopArtData;
    using F = TinyField<T>;
    return {
        F::Text("Type", &T::Type),
        F::Text("Id", &T::Id),
        F::Text("Sprite", &T::Sprite),
        F::Text("Prefab", &T::Prefab),
        F::TextList("CircleSprites", &T::CircleSprites),
    };
}
