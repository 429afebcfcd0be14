#pragma once

#include "HotUpdate/Enlightenment/TextGames/ShuXueClass.h"

// The arithmetic of the reading games, one item per call, every draw uniform from the engine's random source:
//   0: sums and differences within ten ("计算范围：十以内加减。"), a in 0..9, b in 0..9 - a;
//   1: the same within a hundred ("计算范围：百以内加减。");
//   2: also products (a in 0..9, b in 0..11) and quotients ("计算范围：百以内加减乘除。"), each kind a quarter.
// Differences are written from the sum down ("{a+b}-{b}={a}") and quotients from the product ("{a×b}÷{b}={a}"), so
// results are whole and never negative; the divisor is drawn from 1 to 11, never 0.
class ShuXueGenerator {
public:
    ShuXueGenerator() = delete;

    static constexpr int kLongest = 8;

    static ShuXueClass Generate(int difficulty);
    static ShuXueClass ShuXueJieDuanOne();
    static ShuXueClass ShuXueJieDuanTwo();
    static ShuXueClass ShuXueJieDuanThree();
};
