/*
 * Keeps a name-to-prefab table that is filled by registration and read by Find.
 */
#include "gameplay/GamePlayTemplates.h"

#include <map>

namespace {
// Created on first call, so registration from another file cannot run ahead of it. std::less<>
// lets Find search by string_view without building a string.
std::map<std::string, Prefab, std::less<>>& Table() {
    static std::map<std::string, Prefab, std::less<>> table;
    return table;
}
}  // namespace

const Prefab* GamePlayTemplates::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

void GamePlayTemplates::Register(std::string name, Prefab prefab) { Table()[std::move(name)] = std::move(prefab); }

void GamePlayTemplates::RegisterAll() {
    static const bool once = [] {
        RegisterRacketTemplates();
        RegisterBurstTemplates();
        return true;
    }();
    (void)once;
}
