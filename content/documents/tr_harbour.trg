<?xml version="1.0" encoding="utf-8"?>
<!-- The tile rotation of the harbour: a 3 x 3 grid of 120 px tiles cut through t_mask
     from the 362 px picture tilerotgame_harbour, 2 px in from its edge. Highlight j
     belongs to cell j; the frame and its shadow fade out at the end. -->
<xui>
  <group id="res">
    <texture id="t_mask" uri="gfx/tiles/tilerot_mask.png"/>
    <texture id="t_hl01" uri="gfx/tiles/tilerot_highlight.png"/>
    <texture id="t_hl02" uri="gfx/tiles/tilerot_highlight.png"/>
    <texture id="t_hl03" uri="gfx/tiles/tilerot_highlight.png"/>
    <texture id="t_hl04" uri="gfx/tiles/tilerot_highlight.png"/>
    <texture id="t_hl05" uri="gfx/tiles/tilerot_highlight.png"/>
    <texture id="t_hl06" uri="gfx/tiles/tilerot_highlight.png"/>
    <texture id="t_hl07" uri="gfx/tiles/tilerot_highlight.png"/>
    <texture id="t_hl08" uri="gfx/tiles/tilerot_highlight.png"/>
    <texture id="t_hl09" uri="gfx/tiles/tilerot_highlight.png"/>
    <texture id="t_trov" uri="gfx/tiles/tilerot_frame.png"/>
    <texture id="t_trsh" uri="gfx/tiles/tilerot_shadow.png"/>
  </group>
  <ka:tilerotgameobjects rows="3" columns="3" mask="t_mask">
    <container id="trdeco">
      <image id="shadow" tex="t_trsh" x="220" y="70" w="368" h="368" alpha="1"/>
      <image id="overlay" tex="t_trov" x="216" y="66" w="368" h="368" alpha="1"/>
    </container>
    <container id="objects"/>
    <container id="highlights">
      <image tex="t_hl01" flags="traverse" w="120" h="120"/>
      <image tex="t_hl02" flags="traverse" w="120" h="120"/>
      <image tex="t_hl03" flags="traverse" w="120" h="120"/>
      <image tex="t_hl04" flags="traverse" w="120" h="120"/>
      <image tex="t_hl05" flags="traverse" w="120" h="120"/>
      <image tex="t_hl06" flags="traverse" w="120" h="120"/>
      <image tex="t_hl07" flags="traverse" w="120" h="120"/>
      <image tex="t_hl08" flags="traverse" w="120" h="120"/>
      <image tex="t_hl09" flags="traverse" w="120" h="120"/>
    </container>
  </ka:tilerotgameobjects>
</xui>
