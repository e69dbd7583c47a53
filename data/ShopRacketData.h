/*
 * Gives rackets a record type of their own, with no fields beyond ShopItemData, so that TinyTable
 * can be specialised for them.
 */
#pragma once
#include "data/ShopItemData.h"

struct ShopRacketData : ShopItemData {};
