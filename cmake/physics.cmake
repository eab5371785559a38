# Libraries of the physics layer, linked into ch_engine.
