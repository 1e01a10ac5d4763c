// Resource identifiers of kivoshow, shared by its resource script and its code.
#pragma once
