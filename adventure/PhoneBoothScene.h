// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "adventure/SceneTables.h"

// The PhoneBoothScene: one call, once per game, and then the number is gone.
namespace adventure::phoneBooth {

// ---- Texts ----

inline constexpr Passage<6> passage{
    "Saavut puhelinkopille ja muistat taskussasi lojuvan lapun, jossa on numero.",
    "Näppäilet sen. Tuut... tuut... Se on Sam Smithin salainen ja kiivaasti etsitty",
    "numero! Sam Smith itse vastaa, ja heti kun olet kertonut nimesi, hän polttaa",
    "lapun taskussasi erikoiskaukosäätimellään ja katkaisee puhelun. Kätevä vekotin.",
    "Numeroa et tietenkään enää muista, sillä kukapa nyt numeroita muistaisi,",
    "joten seikkailu jatkuu. Harmin paikka, mutta minkäs teet. =/",
};

// ---- Screen ----

// The visit closes the booth again: it can be visited once per game.
inline constexpr ResponseCase cases[] = {
    {when::always, passage, {clearFlag(&WorldState::phoneBoothOpen)}, Scene::travelHub},
};
inline constexpr Response scene{Opening::openScene, cases};

}  // namespace adventure::phoneBooth
