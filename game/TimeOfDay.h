#pragma once
// The local time of day, which reseeds the mine placement of every new game.

double SecondsSinceMidnight();
