# Libraries of the render layer, linked into ch_engine.
